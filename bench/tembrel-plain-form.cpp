// tembrel-plain-form: the options screen's text in a plain Qt Widgets form,
// with none of Tembrel's own code: a menu bar with "Help", a captioned group
// box per option group holding its captioned radio buttons, Cancel and OK
// push buttons, 605 x 240, the desktop's style and font, no pictures.
//
// tembrel-startup starts it as the fair limit of Tembrel's start-up: a Qt
// program cannot show this text with less. With --fd it reports its first
// paint there and ends; without, it stays open to be looked at.

#include "FirstPaintReport.h"
#include "ParseNumber.h"
#include "match/OptionCaptions.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string_view>

using namespace tembrel;

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QGroupBox *makeGroup(const OptionGroup &group, int columns)
{
    auto *box = new QGroupBox(text(group.heading));
    auto *row = new QHBoxLayout(box);
    const int perColumn = (group.count() + columns - 1) / columns;
    for (int column = 0; column < columns; ++column) {
        auto *options = new QVBoxLayout;
        for (int i = column * perColumn + 1; i <= std::min(group.count(), (column + 1) * perColumn);
             ++i) {
            auto *option = new QRadioButton(text(group.caption(i)));
            option->setChecked(i == group.defaultIndex);
            options->addWidget(option);
        }
        options->addStretch();
        row->addLayout(options);
    }
    return box;
}

} // namespace

int main(int argc, char **argv)
{
    std::optional<int> fd;
    if (argc == 3 && std::string_view(argv[1]) == "--fd")
        fd = parseNumber<int>(argv[2]);
    if (argc != 1 && !fd)
        return 2;

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kestro Player"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Tembrel"));
    help->addSeparator();
    help->addAction(QStringLiteral("About"));

    auto *client = new QWidget;
    auto *groups = new QHBoxLayout;
    groups->addWidget(makeGroup(LegsOptions, 1));
    groups->addWidget(makeGroup(SetsOptions, 1));
    groups->addWidget(makeGroup(StartOptions, 1));
    groups->addWidget(makeGroup(LevelOptions, 2));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    buttons->addWidget(new QPushButton(QStringLiteral("OK")));
    auto *column = new QVBoxLayout(client);
    column->addLayout(groups);
    column->addLayout(buttons);
    window.setCentralWidget(client);
    window.setFixedSize(605, 240);

    std::optional<startup::FirstPaint> painted;
    if (fd)
        painted.emplace(&window, startup::reportAndEnd(*fd));
    window.show();
    return app.exec();
}
