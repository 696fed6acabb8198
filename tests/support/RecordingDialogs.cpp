/*
 * A scripted person for tests: records every question, answers from queues, and counts questions
 * met with an empty queue.
 */
#include "RecordingDialogs.h"

namespace tembrel::test {

Answer RecordingDialogs::show(const MessageBox &box)
{
    m_boxes.push_back(box);
    if (m_answers.empty()) {
        ++m_unexpected;
        // No script left: OK to an OK box, Yes to anything else.
        return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

int RecordingDialogs::askNumberOfDarts(int restScore)
{
    m_dartQuestions.push_back(restScore);
    if (m_darts.empty()) {
        ++m_unexpected;
        // An unplanned which-dart question is answered with three darts.
        return 3;
    }
    const int darts = m_darts.front();
    m_darts.pop_front();
    return darts;
}

int RecordingDialogs::askDartsAtDouble(const DoubleDartCounts &counts)
{
    m_doubleQuestions.push_back(counts);
    if (m_doubles.empty()) {
        ++m_unexpected;
        // An unplanned double question gets the counts' likeliest value.
        return counts.likeliest();
    }
    const int darts = m_doubles.front();
    m_doubles.pop_front();
    return darts;
}

// Drops queued answers and records alike, and resets unexpected().
void RecordingDialogs::clear()
{
    m_answers.clear();
    m_darts.clear();
    m_doubles.clear();
    m_boxes.clear();
    m_dartQuestions.clear();
    m_doubleQuestions.clear();
    m_unexpected = 0;
}

} // namespace tembrel::test
