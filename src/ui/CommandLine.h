#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace tembrel {

// What the person asked for on the command line: play (with the history in
// a file of their choice), or only see the help or the version, or a
// mistake to be told. It is read before the application object exists, so
// that --help, --version and a mistake are answered on the terminal without
// a display. Qt's own options (-platform, -style, -display, ...) are
// accepted and left to the application object.
class CommandLine {
public:
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };

    // arguments: as main() gets them, the program's name first.
    static CommandLine parse(const QStringList &arguments);
    // main()'s arguments as texts. Bytes that are not UTF-8 (a file name of
    // another encoding) are kept, each as a code of its own that shows as
    // a replacement character, so that a file name comes back byte for byte.
    static QStringList arguments(int argc, const char *const *argv);

    // The text of --help, which the manual page is made from too.
    static QString helpText();
    // "tembrel 1.0.0"
    static QString versionText();

    Action action() const { return m_action; }
    // The file named by --history, as the file system's bytes; empty when
    // none was named.
    const std::string &historyPath() const { return m_historyPath; }
    // The help, the version or the mistake, as printed; empty for Play.
    const QString &message() const { return m_message; }
    // 0 after the help or the version, 2 after a mistake.
    int exitCode() const { return m_action == Action::Refuse ? 2 : 0; }

    // Prints the message, a mistake on standard error and the rest on
    // standard output, and returns exitCode().
    int answer() const;

private:
    Action m_action = Action::Play;
    std::string m_historyPath;
    QString m_message;
};

} // namespace tembrel
