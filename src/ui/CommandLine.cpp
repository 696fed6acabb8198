#include "CommandLine.h"

#include "ProgramVersion.h"

#include <QCommandLineParser>

#include <cstdio>
#include <string_view>

namespace tembrel {

namespace {

const QString ProgramName = QStringLiteral("tembrel");

// The options QGuiApplication and QApplication take for themselves, those
// with a value first. They are accepted here so that the program starts with
// them as any Qt program does; the application object reads them.
const char *const QtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                          "platformtheme",   "plugin",
                                          "qwindowgeometry", "geometry",
                                          "qwindowtitle",    "title",
                                          "qwindowicon",     "icon",
                                          "display",         "name",
                                          "session",         "style",
                                          "stylesheet",      "qmljsdebugger"};
const char *const QtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption history{
        QStringLiteral("history"),
        QStringLiteral("Keep the match history in FILE instead of the usual place. It is made "
                       "when it does not exist."),
        QStringLiteral("FILE")};
};

void setUp(QCommandLineParser &parser, const Options &options)
{
    // -platform, as Qt writes its own options, is one option, not eight.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Wrapped for a terminal of 80 columns, as the options are.
    parser.setApplicationDescription(QStringLiteral(
        "Play a match of darts against the Kestro Player, a computer opponent at one\n"
        "of ten levels. You throw real darts at a real board and type the total of\n"
        "each turn; the Kestro Player throws its darts one by one on screen.\n"
        "\n"
        "Every match is kept in ~/.local/share/tembrel/history.sqlite\n"
        "($XDG_DATA_HOME/tembrel/ when that is set), or in the file that --history\n"
        "or else the environment variable TEMBREL_HISTORY names. The size of each\n"
        "window is kept in ~/.config/tembrel/tembrel.conf ($XDG_CONFIG_HOME/tembrel/).\n"
        "\n"
        "Qt's own options, such as -platform and -style, are taken as well."));
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addOption(options.history);
    for (const char *name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// A byte that is not part of UTF-8 is kept as a lone low surrogate,
// U+DC80 to U+DCFF, which no UTF-8 decodes to: the text shows a
// replacement character for it, and the bytes come back whole.
constexpr char16_t KeptByte = 0xDC00;

// The length of the well-formed UTF-8 character at the start of bytes, 0
// when there is none (a stray, overlong, surrogate or out-of-range sequence).
std::size_t characterLength(std::string_view bytes)
{
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (first < 0x80)
        return 1;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

QString decodeKeepingBytes(std::string_view bytes)
{
    QString text;
    while (!bytes.empty()) {
        const std::size_t length = characterLength(bytes);
        if (length == 0) {
            text += QChar(KeptByte + static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        } else {
            text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
            bytes.remove_prefix(length);
        }
    }
    return text;
}

bool isKeptByte(const QString &text, qsizetype i)
{
    return text[i].unicode() >= KeptByte + 0x80 && text[i].unicode() <= KeptByte + 0xFF &&
           (i == 0 || !text[i - 1].isHighSurrogate());
}

std::string encodeKeptBytes(const QString &text)
{
    std::string bytes;
    qsizetype from = 0; // the start of the text not yet encoded
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool kept = i < text.size() && isKeptByte(text, i);
        if (i < text.size() && !kept)
            continue;
        bytes += text.mid(from, i - from).toUtf8().toStdString();
        if (kept)
            bytes += static_cast<char>(text[i].unicode() - KeptByte);
        from = i + 1;
    }
    return bytes;
}

// The text to print: a kept byte is shown as the character that stands for
// one that cannot be shown.
QString printable(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isKeptByte(text, i))
            text[i] = QChar::ReplacementCharacter;
    return text;
}

} // namespace

QStringList CommandLine::arguments(int argc, const char *const *argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << decodeKeepingBytes(argv[i]);
    return list;
}

QString CommandLine::helpText()
{
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    // Without an application object the parser does not know the program's
    // name; the help must not need one.
    return parser.helpText().replace(QStringLiteral("<executable_name>"), ProgramName);
}

QString CommandLine::versionText()
{
    return ProgramName + QLatin1Char(' ') +
           QString::fromLatin1(ProgramVersion::Full.data(),
                               static_cast<qsizetype>(ProgramVersion::Full.size())) +
           QLatin1Char('\n');
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    CommandLine command;
    const auto refuse = [&command](const QString &what) {
        command.m_action = Action::Refuse;
        command.m_message = ProgramName + QStringLiteral(": ") + printable(what) +
                            QLatin1Char('\n') +
                            QStringLiteral("Try 'tembrel --help' for the options.\n");
        return command;
    };

    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Asking for the help or the version is answered whatever else is there.
    if (parser.isSet(options.help)) {
        command.m_action = Action::ShowHelp;
        command.m_message = helpText();
        return command;
    }
    if (parser.isSet(options.version)) {
        command.m_action = Action::ShowVersion;
        command.m_message = versionText();
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(options.history)) {
        command.m_historyPath = encodeKeptBytes(parser.value(options.history));
        if (command.m_historyPath.empty())
            return refuse(QStringLiteral("--history needs the name of a file."));
    }
    return command;
}

int CommandLine::answer() const
{
    std::FILE *stream = m_action == Action::Refuse ? stderr : stdout;
    std::fputs(m_message.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return exitCode();
}

} // namespace tembrel
