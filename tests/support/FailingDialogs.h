#pragma once

#include "RecordingDialogs.h"

#include <stdexcept>
#include <string>

namespace tembrel::test {

// A person in front of the boxes whose answer fails: the box with the given
// title (or the which-dart question) throws, everything else goes to the
// recording fake.
class FailingDialogs final : public Dialogs {
public:
    explicit FailingDialogs(RecordingDialogs &answers) : m_answers(answers) {}

    std::string failOnTitle;
    bool failOnDarts = false;

    Answer show(const MessageBox &box) override
    {
        if (!failOnTitle.empty() && box.title == failOnTitle)
            throw std::runtime_error("the box failed");
        return m_answers.show(box);
    }
    int askNumberOfDarts(int restScore) override
    {
        if (failOnDarts)
            throw std::runtime_error("the dialog failed");
        return m_answers.askNumberOfDarts(restScore);
    }

private:
    RecordingDialogs &m_answers;
};

} // namespace tembrel::test
