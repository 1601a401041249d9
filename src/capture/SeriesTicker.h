#pragma once

#include <QString>

namespace kestrovia::capture {

// The clock of a continuous series: one tick every 100 ms, a shot whenever the
// ticks since the last shot reach delay x 10.
class SeriesTicker {
public:
    SeriesTicker(int delaySeconds, int shots) : maximum_(delaySeconds * 10), total_(shots) {}

    struct Step {
        bool shoot = false;
        bool last = false;  // the series ends after this shot
    };
    Step tick();

    int progressMaximum() const { return maximum_; }
    int progress() const { return ticks_; }
    int shotsTaken() const { return shots_; }
    QString label() const;  // "n / N Page"

private:
    int maximum_;
    int total_;
    int ticks_ = 0;
    int shots_ = 0;
};

}  // namespace kestrovia::capture
