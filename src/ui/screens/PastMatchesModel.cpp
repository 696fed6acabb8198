/*
 * Turns a list of kept matches into a read-only Qt table. rowCount and columnCount report the
 * vector's size and the fixed column set, and data builds each cell's text on demand through text,
 * using the model's locale for dates and averages. setMatches swaps the whole list inside a model
 * reset. The static captions take no model state, so they can be called without a model.
 */
#include "screens/PastMatchesModel.h"

#include "match/MatchRules.h"
#include "match/OptionCaptions.h"

#include <QDateTime>

#include <set>
#include <tuple>

namespace tembrel {

namespace {

// The count comes from bestOf: a count of 1 or less reads "1 leg", and a count of 3 reads "best of
// 3 legs".
QString bestOfText(int option, const QString &one, const QString &many)
{
    const int count = bestOf(option);
    return count <= 1 ? QStringLiteral("1 %1").arg(one)
                      : QStringLiteral("best of %1 %2").arg(count).arg(many);
}

QString averageOf(const MatchTally &tally, const QLocale &locale)
{
    // With no darts there is no average, so a dash is shown instead of dividing by zero.
    if (tally.darts == 0)
        return QStringLiteral("–");
    return locale.toString(threeDartAverage(tally.points, tally.darts), 'f', 2);
}

} // namespace

PastMatchesModel::PastMatchesModel(std::vector<KeptMatch> matches, QObject *parent)
    : QAbstractTableModel(parent), m_matches(std::move(matches))
{
    // Numbers in the table are written without group separators.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void PastMatchesModel::setMatches(std::vector<KeptMatch> matches)
{
    // The reset brackets the swap, so attached views drop every row and index before the vector
    // changes.
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

std::int64_t PastMatchesModel::idAt(int row) const
{
    // Out-of-range rows, negative ones included, give 0 rather than indexing past the vector.
    if (row < 0 || row >= rowCount())
        return 0;
    return m_matches[static_cast<std::size_t>(row)].id;
}

int PastMatchesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no rows and no columns.
    return parent.isValid() ? 0 : static_cast<int>(m_matches.size());
}

int PastMatchesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PastMatchesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const KeptMatch &match = m_matches[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(match, index.column());
    case Qt::ToolTipRole:
        // The level column shows only the number; its tooltip carries the level's caption from
        // LevelOptions.
        if (index.column() == Level)
            return QString::fromUtf8(LevelOptions.caption(match.options.Level));
        return text(match, index.column());
    case Qt::TextAlignmentRole:
        // The numeric columns are right-aligned so that their digits line up.
        if (index.column() == Level || index.column() == YourAverage ||
            index.column() == KestroAverage)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QString PastMatchesModel::text(const KeptMatch &match, int column) const
{
    switch (column) {
    case Date: {
        // match.started is in seconds since the epoch; it is shown as the locale's short date and
        // a 24-hour time.
        const QDateTime started = QDateTime::fromSecsSinceEpoch(match.started);
        return m_locale.toString(started.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
               m_locale.toString(started.time(), QStringLiteral("HH:mm"));
    }
    case Level: return QString::number(match.options.Level);
    case Format: return formatCaption(match.options);
    case Result: return resultCaption(match.result);
    case YourAverage: return averageOf(match.tally[Player::You], m_locale);
    case KestroAverage: return averageOf(match.tally[Player::Kestro], m_locale);
    default: return {};
    }
}

QVariant PastMatchesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Date: return QStringLiteral("Date");
    case Level: return QStringLiteral("Level");
    case Format: return QStringLiteral("Format");
    case Result: return QStringLiteral("Result");
    case YourAverage: return QStringLiteral("Your avg.");
    case KestroAverage: return QStringLiteral("Kestro avg.");
    default: return {};
    }
}

QStringList PastMatchesModel::formats() const
{
    // A few dozen formats at most among thousands of matches: each is
    // written out once.
    std::set<std::tuple<int, int, int>> seen;
    QStringList captions;
    for (const KeptMatch &match : m_matches) {
        const MatchOptions &o = match.options;
        // insert(...).second is true only the first time a (start, legs, sets) triple is seen, so
        // the captions keep the order in which each format first appears.
        if (seen.insert({o.Start, o.Legs, o.Sets}).second)
            captions << formatCaption(o);
    }
    return captions;
}

QString PastMatchesModel::formatCaption(const MatchOptions &options)
{
    QString caption =
        QStringLiteral("%1, %2")
            .arg(options.Start)
            .arg(bestOfText(options.Legs, QStringLiteral("leg"), QStringLiteral("legs")));
    // A single set is left out: "501, best of 3 legs" rather than adding ", 1 set".
    if (options.Sets > 1)
        caption += QStringLiteral(", ") +
                   bestOfText(options.Sets, QStringLiteral("set"), QStringLiteral("sets"));
    return caption;
}

QString PastMatchesModel::contextOf(const KeptMatch &match)
{
    // A default locale here, not m_locale, because this function is static; group separators are
    // kept.
    const QLocale locale;
    const QDateTime started = QDateTime::fromSecsSinceEpoch(match.started);
    const MatchTally &you = match.tally[Player::You];
    const MatchTally &kestro = match.tally[Player::Kestro];
    // The standing in sets where sets are played, else in legs.
    const bool sets = match.options.Sets > 1;
    // For example, a won match with one set and legs 2 to 1 gives "Won 2 - 1 in legs".
    const QString standing = QStringLiteral("%1 %2 - %3 in %4")
                                 .arg(resultCaption(match.result))
                                 .arg(sets ? you.setsWon : you.legsWon)
                                 .arg(sets ? kestro.setsWon : kestro.legsWon)
                                 .arg(sets ? QStringLiteral("sets") : QStringLiteral("legs"));
    return QStringLiteral("%1, %2\n%3\nLevel %4\n%5")
        .arg(locale.toString(started.date(), QLocale::LongFormat),
             locale.toString(started.time(), QStringLiteral("HH:mm")), formatCaption(match.options),
             QString::fromUtf8(LevelOptions.caption(match.options.Level)), standing);
}

QString PastMatchesModel::resultCaption(MatchResult result)
{
    switch (result) {
    case MatchResult::Won: return QStringLiteral("Won");
    case MatchResult::Lost: return QStringLiteral("Lost");
    case MatchResult::Quit: return QStringLiteral("Quit");
    // Unfinished breaks out to the shared return, so any value not listed also reads "Unfinished".
    case MatchResult::Unfinished: break;
    }
    return QStringLiteral("Unfinished");
}

} // namespace tembrel
