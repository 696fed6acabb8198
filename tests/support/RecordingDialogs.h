#pragma once

#include "Dialogs.h"

#include <deque>
#include <vector>

namespace tembrel::test {

// A stand-in for the person in front of the message boxes. It records every
// box it is shown and answers from a script. A box that arrives when the
// script is empty is answered with the box's first button (OK or Yes) and
// counted in unexpected(), so a test sees boxes it did not plan for.
class RecordingDialogs final : public Dialogs {
public:
    // Queue the answer to the next message box.
    void answer(Answer a) { m_answers.push_back(a); }
    // Queue the answer to the next which-dart question (0 to 3).
    void answerDarts(int darts) { m_darts.push_back(darts); }
    // Queue the answer to the next darts-at-a-double question.
    void answerDoubles(int darts) { m_doubles.push_back(darts); }

    Answer show(const MessageBox &box) override;
    int askNumberOfDarts(int restScore) override;
    int askDartsAtDouble(const DoubleDartCounts &counts) override;

    const std::vector<MessageBox> &boxes() const { return m_boxes; }
    // The rest score of every which-dart question asked, in order.
    const std::vector<int> &dartQuestions() const { return m_dartQuestions; }
    // The counts offered by every darts-at-a-double question, in order.
    const std::vector<DoubleDartCounts> &doubleQuestions() const { return m_doubleQuestions; }
    int unexpected() const { return m_unexpected; }
    // True when every scripted answer has been used.
    bool scriptUsed() const { return m_answers.empty() && m_darts.empty() && m_doubles.empty(); }
    void clear();

private:
    std::deque<Answer> m_answers;
    std::deque<int> m_darts;
    std::deque<int> m_doubles;
    std::vector<MessageBox> m_boxes;
    std::vector<int> m_dartQuestions;
    std::vector<DoubleDartCounts> m_doubleQuestions;
    int m_unexpected = 0;
};

} // namespace tembrel::test
