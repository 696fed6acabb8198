/*
 * Answers the logic's questions at random from a seed or from a handed-in source of uniform
 * values, and logs each exchange until takeLog() collects it.
 */
#include "RandomDialogs.h"

#include "match/WhichDartRule.h"

#include <utility>

namespace tembrel::test {

double RandomDialogs::uniform()
{
    // A handed-in source wins over the engine; otherwise the top 53 bits, scaled by 2^-53, give a
    // value in [0, 1).
    if (m_uniforms)
        return m_uniforms();
    // 53 random bits, the same on every platform (unlike the distributions).
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

Answer RandomDialogs::show(const MessageBox &box)
{
    Answer answer = Answer::Ok;
    // Only Yes/No boxes draw a value; every other box is answered OK without using the stream.
    if (box.buttons == Buttons::YesNo) {
        const auto chance = m_yesChance.find(box.title);
        const double yes = chance == m_yesChance.end() ? 0.5 : chance->second;
        answer = uniform() < yes ? Answer::Yes : Answer::No;
    }
    m_log.push_back({false, box, answer, 0, 0});
    return answer;
}

int RandomDialogs::askNumberOfDarts(int restScore)
{
    if (m_dartsAnswer) {
        const int darts = m_dartsAnswer(restScore);
        m_log.push_back({true, {}, Answer::Ok, restScore, darts});
        return darts;
    }
    // The buttons the dialog enables, "Sorry, no check" and the close box.
    const DartsOffered offered = WhichDartRule(restScore);
    // 0 and 3 are always there, so 3 can appear twice: with only three enabled the choices are {0,
    // 3, 3}, and 3 comes with chance two in three.
    std::vector<int> choices{0, 3};
    if (offered.one)
        choices.push_back(1);
    if (offered.two)
        choices.push_back(2);
    if (offered.three)
        choices.push_back(3);
    // The index is below choices.size() as long as uniform() stays below 1.
    const int darts = choices[static_cast<std::size_t>(uniform() * choices.size())];
    m_log.push_back({true, {}, Answer::Ok, restScore, darts});
    return darts;
}

std::vector<DialogExchange> RandomDialogs::takeLog()
{
    // Leaves the log empty, so the next call returns only later exchanges.
    return std::exchange(m_log, {});
}

} // namespace tembrel::test
