#pragma once

#include "Dialogs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tembrel::test {

// One question the logic asked and the answer it got: a message box, or the
// which-dart question (dartQuestion true, box empty).
struct DialogExchange {
    bool dartQuestion = false;
    MessageBox box;
    Answer answer = Answer::Ok;
    int restScore = 0; // the which-dart question's rest
    int darts = 0;     // the which-dart answer: 0 "Sorry, no check", 1 to 3
};

// A person in front of the boxes who answers at random from a seed, always
// with a button the box offers: OK to an OK box, Yes or No to a question
// (Yes with the chance set for its title, one half unless told), and to the
// which-dart question one of the buttons the dialog enables for the rest,
// "Sorry, no check", or the close box (three darts). Every exchange is
// logged, so a checker can see which boxes a step showed. The chances come
// from a seeded stream, or from a source of uniform values handed in (a
// fuzzer's input).
class RandomDialogs final : public Dialogs {
public:
    explicit RandomDialogs(std::uint64_t seed) : m_engine(seed) {}
    explicit RandomDialogs(std::function<double()> uniforms) : m_uniforms(std::move(uniforms)) {}

    void setYesChance(const std::string &title, double chance) { m_yesChance[title] = chance; }
    // Who answers the which-dart question instead of the random choice (a
    // test that shows the real dialog); the exchange is logged all the same.
    void setDartsAnswer(std::function<int(int restScore)> answer)
    {
        m_dartsAnswer = std::move(answer);
    }

    Answer show(const MessageBox &box) override;
    int askNumberOfDarts(int restScore) override;

    // The exchanges since the last call, oldest first.
    std::vector<DialogExchange> takeLog();

    // A uniform value in [0, 1) from the same stream.
    double uniform();

private:
    std::mt19937_64 m_engine;
    std::function<double()> m_uniforms;
    std::function<int(int)> m_dartsAnswer;
    std::map<std::string, double> m_yesChance;
    std::vector<DialogExchange> m_log;
};

} // namespace tembrel::test
