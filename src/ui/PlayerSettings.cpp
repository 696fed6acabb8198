#include "PlayerSettings.h"

#include "widgets/WindowSize.h"

#include <QSettings>

#include <algorithm>
#include <optional>

namespace tembrel::PlayerSettings {

namespace {

constexpr auto CallerKey = "Settings/caller";
constexpr auto PaceKey = "Settings/paceMs";

// The values when no settings file is kept.
struct RunValues {
    bool caller = false;
    int pace = DefaultPace;
};
RunValues &runValues()
{
    static RunValues values;
    return values;
}

bool isPace(int interval)
{
    return std::any_of(Paces.begin(), Paces.end(),
                       [interval](const Pace &p) { return p.interval == interval; });
}

std::optional<QSettings> file()
{
    if (WindowSize::keptIn().isEmpty())
        return std::nullopt;
    return std::make_optional<QSettings>(WindowSize::keptIn(), QSettings::IniFormat);
}

} // namespace

bool caller()
{
    auto settings = file();
    if (!settings)
        return runValues().caller;
    // Only the two words QSettings writes count: anything else is off.
    const QString kept = settings->value(CallerKey).toString();
    return kept == QLatin1String("true");
}

void setCaller(bool on)
{
    runValues().caller = on;
    if (auto settings = file())
        settings->setValue(CallerKey, on);
}

int pace()
{
    auto settings = file();
    if (!settings)
        return runValues().pace;
    bool number = false;
    const int kept = settings->value(PaceKey).toString().toInt(&number);
    return number && isPace(kept) ? kept : DefaultPace;
}

void setPace(int interval)
{
    if (!isPace(interval))
        return;
    runValues().pace = interval;
    if (auto settings = file())
        settings->setValue(PaceKey, interval);
}

void resetForRun()
{
    runValues() = RunValues{};
}

} // namespace tembrel::PlayerSettings
