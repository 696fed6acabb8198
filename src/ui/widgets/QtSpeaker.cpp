#include "widgets/QtSpeaker.h"

#include <QLoggingCategory>
#include <QTextToSpeech>

namespace tembrel {

namespace {
Q_LOGGING_CATEGORY(callerLog, "tembrel.caller", QtWarningMsg)
} // namespace

QtSpeaker::QtSpeaker() = default;
QtSpeaker::~QtSpeaker() = default;

bool QtSpeaker::available()
{
    // Reads the engines' plugin descriptions; no engine is loaded.
    if (!m_available)
        m_available = !QTextToSpeech::availableEngines().isEmpty();
    return *m_available;
}

void QtSpeaker::say(const std::string &text)
{
    const QString call = QString::fromStdString(text);
    qCDebug(callerLog).noquote() << "call:" << call;
    if (!available())
        return;
    if (!m_speech) {
        m_speech = std::make_unique<QTextToSpeech>();
        qCDebug(callerLog).noquote()
            << "engine:" << m_speech->engine() << "state:" << m_speech->state();
    }
    // A new call cuts the old one short rather than waiting behind it.
    m_speech->stop();
    m_speech->say(call);
}

void QtSpeaker::stop()
{
    if (m_speech)
        m_speech->stop();
}

} // namespace tembrel
