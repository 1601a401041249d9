/*
 * Counts 100 ms ticks and signals a shot each time delay x 10 ticks have passed, flagging the shot
 * that completes the series.
 */
#include "SeriesTicker.h"

namespace kestrovia::capture {

SeriesTicker::Step SeriesTicker::tick() {
    ++ticks_;
    if (maximum_ <= 0 || ticks_ % maximum_ != 0) return {};
    ++shots_;
    ticks_ = 0;
    return {true, shots_ >= total_};
}

QString SeriesTicker::label() const {
    return QStringLiteral("%1 / %2 Page").arg(shots_).arg(total_);
}

}  // namespace kestrovia::capture
