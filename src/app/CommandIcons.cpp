/*
 * Supplies the pictures for command actions and the program icon. commandIcon looks an index up in
 * kIcons and draws a coloured rounded square with the entry's glyph at 16, 24 and 32 pixels. That
 * drawing serves as the fallback of the named theme icon when the entry has one, and results are
 * cached per index. programIcon paints a camera at six sizes once and keeps it. Both paint into
 * QPixmap, so they need a running QGuiApplication.
 */
#include "CommandIcons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestrovia::app {

namespace {

// An entry with a null glyph marks an unused index; a null themeName means only the drawn picture
// is used.
struct IconDef {
    const char* themeName;  // freedesktop icon name, or null
    const char* glyph;      // what our own picture shows
    QRgb colour;
};

// Background colour of each menu group's pictures. kIcons below is indexed by the command table's
// picture numbers, and entries 42 to 45 have no glyph, so commandIcon returns a null icon for
// them.
constexpr QRgb File = 0xFF3A6EA5, Edit = 0xFF5B7D2A, Capture = 0xFFB8452E, Effect = 0xFF7B4BA0,
               Tools = 0xFF55606E, Window = 0xFF2E8B8B, Help = 0xFFC58B1B;

// Indices 0..52 of the command pictures.
const IconDef kIcons[] = {
    {"document-new", "+", File},                 // 0
    {"document-open", "O", File},                // 1
    {"document-save", "S", File},                // 2
    {"document-save-as", "S…", File},            // 3
    {"window-close", "×", File},                 // 4
    {"window-close", "××", File},                // 5
    {"application-exit", "⇥", File},           // 6
    {"edit-undo", "↶", Edit},                    // 7
    {"edit-redo", "↷", Edit},                    // 8
    {"edit-cut", "✂", Edit},                     // 9
    {"edit-copy", "⊡", Edit},                    // 10
    {"edit-paste", "P", Edit},                   // 11
    {"edit-delete", "⌫", Edit},                  // 12
    {"edit-select-all", "▣", Edit},              // 13
    {"preferences-system", "⚙", Tools},          // 14
    {nullptr, "❐", Window},                      // 15 cascade
    {nullptr, "▤", Window},                      // 16 tile
    {"help-contents", "?", Help},                // 17
    {"help-about", "i", Help},                   // 18
    {nullptr, "✎", Tools},                       // 19 tool window
    {"insert-image", "+▣", File},                // 20
    {nullptr, "◐", Effect},                      // 21 auto contrast
    {nullptr, "☀", Effect},                      // 22 brightness
    {nullptr, "◑", Effect},                      // 23 contrast
    {nullptr, "γ", Effect},                      // 24 gamma
    {nullptr, "⇄", Effect},                      // 25 invert
    {nullptr, "G", Effect},                      // 26 gray
    {nullptr, "▦", Effect},                      // 27 mosaic
    {nullptr, "⁘", Effect},                      // 28 noise
    {"object-rotate-right", "↻", Effect},        // 29
    {nullptr, "⤢", Effect},                      // 30 resize
    {nullptr, "⬚", Effect},                      // 31 resize canvas
    {nullptr, "◘", Capture},                     // 32 control
    {nullptr, "▭", Capture},                     // 33 window
    {nullptr, "⬚", Capture},                     // 34 region
    {nullptr, "▢", Capture},                     // 35 rectangle
    {nullptr, "▣", Capture},                     // 36 full screen
    {nullptr, "⋯", Capture},                     // 37 continuity
    {nullptr, "↺", Capture},                     // 38 repeat
    {nullptr, "⊠", Effect},                      // 39 crop
    {nullptr, "★", Capture},                     // 40 window icon
    {nullptr, "▣▣", Capture},                    // 41 dual monitor
    {nullptr, nullptr, 0},                       // 42
    {nullptr, nullptr, 0},                       // 43
    {nullptr, nullptr, 0},                       // 44
    {nullptr, nullptr, 0},                       // 45
    {"go-previous", "◀", Window},                // 46
    {"go-next", "▶", Window},                    // 47
    {nullptr, "Q", Help},                        // 48
    {nullptr, "♥", Help},                        // 49
    {"preferences-desktop-locale", "A", Tools},  // 50
    {nullptr, "한", Tools},                      // 51
    {nullptr, "En", Tools},                      // 52
};

// Draws one size: a rounded square in the entry's colour with a corner radius of size/5, then the
// glyph in bold white, centred.
QPixmap drawGlyph(const IconDef& def, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(def.colour));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font;
    font.setBold(true);
    const QString text = QString::fromUtf8(def.glyph);
    // Glyphs longer than one UTF-16 unit get 45% of the size and single ones get 70%, never below
    // 6 pixels: at 16 pixels "S" gets 11 and "S…" gets 7.
    font.setPixelSize(qMax(6, static_cast<int>(size * (text.size() > 1 ? 0.45 : 0.7))));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

// A camera drawn in proportions of the size: a body joined to a top bump, a light lens ring, a
// blue lens and a yellow dot.
QPixmap drawCamera(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath body;
    body.addRoundedRect(QRectF(s * 0.06, s * 0.26, s * 0.88, s * 0.62), s * 0.12, s * 0.12);
    body.addRect(QRectF(s * 0.32, s * 0.14, s * 0.36, s * 0.16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2B, 0x3A, 0x4F));
    // The body and bump overlap between 0.26 and 0.30 of the height; simplified() merges them into
    // one outline, where the default odd-even fill would leave the overlap empty.
    p.drawPath(body.simplified());
    p.setBrush(QColor(0xE8, 0xEE, 0xF5));
    p.drawEllipse(QPointF(s * 0.5, s * 0.57), s * 0.23, s * 0.23);
    p.setBrush(QColor(0x3A, 0x6E, 0xA5));
    p.drawEllipse(QPointF(s * 0.5, s * 0.57), s * 0.15, s * 0.15);
    p.setBrush(QColor(0xF2, 0xB1, 0x34));
    p.drawEllipse(QPointF(s * 0.8, s * 0.38), s * 0.06, s * 0.06);
    return pixmap;
}

}  // namespace

QIcon commandIcon(int index) {
    static QHash<int, QIcon> cache;
    // Out-of-range indices and entries without a glyph return a null QIcon and are not cached.
    if (index < 0 || index >= static_cast<int>(std::size(kIcons)) || !kIcons[index].glyph)
        return {};
    auto it = cache.find(index);
    // The cache lives for the whole run, so each valid index is drawn and resolved once.
    if (it != cache.end()) return *it;
    QIcon own;
    // The drawn sizes are built before the theme lookup because they are its fallback.
    for (int size : {16, 24, 32}) own.addPixmap(drawGlyph(kIcons[index], size));
    const IconDef& def = kIcons[index];
    const QIcon icon =
        def.themeName ? QIcon::fromTheme(QString::fromLatin1(def.themeName), own) : own;
    cache.insert(index, icon);
    return icon;
}

QIcon programIcon() {
    // Built on the first call and shared afterwards.
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 22, 24, 32, 48, 64}) i.addPixmap(drawCamera(size));
        return i;
    }();
    return icon;
}

}  // namespace kestrovia::app
