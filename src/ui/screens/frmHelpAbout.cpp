#include "screens/frmHelpAbout.h"

#include "ProgramVersion.h"
#include "widgets/ScreenWindow.h"

#include <QLabel>

namespace tembrel {

namespace {

QLabel *makeLabel(QWidget *screen, const QString &name, const QString &text, QRect twips,
                  qreal pointSize)
{
    auto *label = new QLabel(text, screen);
    label->setObjectName(name);
    label->setGeometry(ScreenWindow::fromTwips(twips));
    QFont font = ScreenWindow::boldFont(pointSize, QStringLiteral("Arial"));
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

} // namespace

frmHelpAbout::frmHelpAbout(QWidget *parent)
    : ModalScreen(QStringLiteral("About Jorvel's Darts"), QSize(7905, 5070), QPoint(5880, 4200),
                  parent)
{
    setObjectName(QStringLiteral("frmHelpAbout"));
    makeLabel(this, QStringLiteral("lblKop"), title(), QRect(720, 360, 6495, 1095), 20.25);
    // The title's 20.25 pt would cut this line off after a few words in its
    // box; a smaller size of the same style lets all of it show.
    makeLabel(this, QStringLiteral("lblJorvel1"), contactLine(), QRect(3600, 3000, 3495, 855),
              9.75);
    scaleLayout();
}

QString frmHelpAbout::title()
{
    // "1.0": major and minor of the version set in CMake's project().
    const std::string_view version = ProgramVersion::Short;
    return QStringLiteral("Jorvel's Darts Tembrel Version %1")
        .arg(QLatin1String(version.data(), static_cast<qsizetype>(version.size())));
}

QString frmHelpAbout::contactLine()
{
    return QStringLiteral("For questions/suggestions, send me a mail : tembrel@example.org");
}

} // namespace tembrel
