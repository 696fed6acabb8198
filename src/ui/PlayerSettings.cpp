/*
 * Keeps the player's settings in the INI file named by WindowSize::keptIn(), or in one
 * process-wide RunValues when that path is empty. Each getter opens the file anew and reads from
 * it, using the run value only when there is no file. Each setter updates the run value and also
 * writes to the file when there is one.
 */
#include "PlayerSettings.h"

#include "widgets/WindowSize.h"

#include <QSettings>

#include <algorithm>
#include <optional>

namespace tembrel::PlayerSettings {

namespace {

constexpr auto CallerKey = "Settings/caller";
constexpr auto PaceKey = "Settings/paceMs";
constexpr auto CountDoublesKey = "Settings/countDartsAtDouble";
constexpr auto ExportFolderKey = "Settings/exportFolder";

// The values when no settings file is kept.
struct RunValues {
    bool caller = false;
    bool countDoubles = false;
    int pace = DefaultPace;
    QString exportFolder;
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

// Each call builds a new QSettings, so every read sees the last write; an empty path means no file
// is kept.
std::optional<QSettings> file()
{
    if (WindowSize::keptIn().isEmpty())
        return std::nullopt;
    return std::make_optional<QSettings>(WindowSize::keptIn(), QSettings::IniFormat);
}

// A choice that is on or off, kept under key, or for the run in runValue.
bool onOff(const char *key, bool runValue)
{
    auto settings = file();
    if (!settings)
        return runValue;
    // Only the two words QSettings writes count: anything else is off.
    return settings->value(key).toString() == QLatin1String("true");
}

void setOnOff(const char *key, bool &runValue, bool on)
{
    runValue = on;
    if (auto settings = file())
        settings->setValue(key, on);
}

} // namespace

bool caller()
{
    return onOff(CallerKey, runValues().caller);
}

void setCaller(bool on)
{
    setOnOff(CallerKey, runValues().caller, on);
}

bool countDartsAtDouble()
{
    return onOff(CountDoublesKey, runValues().countDoubles);
}

void setCountDartsAtDouble(bool on)
{
    setOnOff(CountDoublesKey, runValues().countDoubles, on);
}

int pace()
{
    auto settings = file();
    if (!settings)
        return runValues().pace;
    bool number = false;
    const int kept = settings->value(PaceKey).toString().toInt(&number);
    // A kept value of "700" parses but is not among Paces, and "abc" does not parse; both read as
    // 1500.
    return number && isPace(kept) ? kept : DefaultPace;
}

void setPace(int interval)
{
    // An interval outside Paces changes neither the run value nor the file.
    if (!isPace(interval))
        return;
    runValues().pace = interval;
    if (auto settings = file())
        settings->setValue(PaceKey, interval);
}

QString exportFolder()
{
    auto settings = file();
    return settings ? settings->value(ExportFolderKey).toString() : runValues().exportFolder;
}

void setExportFolder(const QString &folder)
{
    runValues().exportFolder = folder;
    if (auto settings = file())
        settings->setValue(ExportFolderKey, folder);
}

void resetForRun()
{
    // Only the run values are forgotten; a settings file, if any, keeps its entries.
    runValues() = RunValues{};
}

} // namespace tembrel::PlayerSettings
