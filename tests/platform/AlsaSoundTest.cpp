// The shutter really reaches ALSA: the default device is pointed at a file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/AlsaSound.h"
#include "platform/WavFile.h"
#include "resources/ShutterSound.h"

using namespace kestrovia;

// The ALSA configuration sends the default PCM to a file plugin over a null device, so the raw
// samples that were played can be compared with the clip's own data.
TEST(AlsaSound, PlaysTheWholeClipWithoutWaiting) {
    QTemporaryDir dir;
    const QString raw = dir.filePath("played.raw");
    const QString conf = dir.filePath("asound.conf");
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("pcm.!default { type file slave { pcm { type null } } file \"%1\" format "
                        "\"raw\" }\n")
                    .arg(raw)
                    .toUtf8());
    }
    // Set before the sound object is created, so that its opening of the default device reads this
    // file.
    qputenv("ALSA_CONFIG_PATH", conf.toUtf8());
    {
        platform::AlsaSound sound;
        QElapsedTimer timer;
        timer.start();
        sound.playAsync(resources::shutterSound());
        // playAsync must return within 80 ms, well before a clip of any length could finish.
        EXPECT_LT(timer.elapsed(), 80) << "playing waited for the clip";
        // Let the clip play out and the device close.
        while (timer.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const auto pcm = platform::parseWav(resources::shutterSound());
    ASSERT_TRUE(pcm);
    QFile played(raw);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly)) << "nothing reached the device";
    const QByteArray bytes = played.readAll();
    // The file may be longer than the clip; only its first samples.size() bytes must equal the
    // clip's samples.
    ASSERT_GE(static_cast<std::size_t>(bytes.size()), pcm->samples.size());
    EXPECT_EQ(0, std::memcmp(bytes.constData(), pcm->samples.data(), pcm->samples.size()));
}

TEST(AlsaSound, WithoutADeviceItStaysSilentAndHarmless) {
    QTemporaryDir dir;
    const QString conf = dir.filePath("asound.conf");
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The default device is pointed at hardware card 99.
    f.write("pcm.!default { type hw card 99 }\n");
    f.close();
    qputenv("ALSA_CONFIG_PATH", conf.toUtf8());
    platform::AlsaSound sound;
    QElapsedTimer timer;
    timer.start();
    sound.playAsync(resources::shutterSound());
    const std::uint8_t garbage[] = {1, 2, 3};
    // A three-byte buffer that is not a WAV file goes through the same call and must neither block
    // nor crash.
    sound.playAsync(garbage);
    // A capture must never wait for a missing sound card.
    EXPECT_LT(timer.elapsed(), 200);
}
