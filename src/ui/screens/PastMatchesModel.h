#pragma once

#include "KeptMatch.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <vector>

namespace tembrel {

// The statistics screen's list of past matches, newest first, as the
// history gives them: date, level, result, both players' averages and the
// format. Texts are made only for the rows on screen, so a long history
// costs nothing until it is scrolled through.
class PastMatchesModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The format comes last: it takes the room left, and a long one is cut
    // short there (its whole text is the tooltip).
    enum Column { Date, Level, Result, YourAverage, KestroAverage, Format, ColumnCount };

    explicit PastMatchesModel(std::vector<KeptMatch> matches, QObject *parent = nullptr);

    // Shows these matches instead.
    void setMatches(std::vector<KeptMatch> matches);

    // The match of a row; 0 for a row out of range.
    std::int64_t idAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The formats of the matches, each once.
    QStringList formats() const;

    // "501, best of 3 legs, best of 5 sets"; the sets only when more than one.
    static QString formatCaption(const MatchOptions &options);
    static QString resultCaption(MatchResult result);
    // A past match in four short lines, for the head of its results screen:
    // "Friday, 1 March 2024, 10:00", "501, 1 leg", "Level 4 - Normal",
    // "Won 1 - 0 in legs".
    static QString contextOf(const KeptMatch &match);

private:
    QString text(const KeptMatch &match, int column) const;

    std::vector<KeptMatch> m_matches;
    QLocale m_locale;
};

} // namespace tembrel
