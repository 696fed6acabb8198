/*
 * Builds the help screen's three texts from pieces, each line ended by CrLf, and hands them out by
 * number. text builds all three on its first call and keeps them for the rest of the run; any
 * other number gets the empty text in slot 0.
 */
#include "HelpTexts.h"

namespace tembrel::HelpTexts {

namespace {

// Windows-style line ends, the separator the help texts use; two in a row leave a blank line.
constexpr const char *CrLf = "\r\n";

std::string whyThisGame()
{
    std::string t;
    t += "WHY THIS GAME";
    t += CrLf;
    t += CrLf;
    t += "The Tembrel makes it possible to play against the computer at a sertain level.";
    t += CrLf;
    t += CrLf;
    // Adjacent literals inside one += are joined by the compiler, and pieces are appended with no
    // separator, so a piece's trailing space is what keeps two sentences apart.
    t += "You will see it is not the same as playing by yourself, because you have to play under "
         "pressure. Now you MUST hit that double, ";
    t += "because your 'opponent' is ready to check too !!!";
    t += CrLf;
    t += CrLf;
    t += "The Tembrel has a random throw, so he can also have a bad moment or a good series. ";
    t += "At the end the levels are pretty well proportioned. A test where each level plays "
         "10.000 games, shows that the average ";
    t += "amount of darts is steadily increasing during the levels.";
    t += CrLf;
    t += CrLf;
    t += "The 'Unbeatable' should really be unbeatable, but only on the long term. He scores 95% "
         "of all the tripples and 95% of the checks.";
    t += CrLf;
    t += "Of course it's possible to beat him for one leg, but when you are able to win against "
         "the unbeatable in a full set of 5 legs, give me a call.........";
    // No CrLf after the last sentence: no text ends with a line break.
    return t;
}

std::string howToPlay()
{
    std::string t;
    t += "HOW TO PLAY";
    t += CrLf;
    t += CrLf;
    t += "First make a choice in the game-options. It's easy to use the key's only. You can use "
         "the TAB for switching the Frames, and the ";
    t += "arrows up/down to change the selected option.";
    t += CrLf;
    t += "After that you have to go for the bull. Click on the spot where you hit it. Then the "
         "main game will apear.";
    t += CrLf;
    t += "If you want to change options before starting the game, press ESC to go back to the "
         "start page.";
    t += CrLf;
    t += "For explaination of the main-form see the 'Picture Main Help'.";
    t += CrLf;
    t += CrLf;
    t += "When the Kestro player starts, you will not be able to enter a score. Wait and you'll "
         "see what the Kestro Player is doing.";
    t += CrLf;
    t += "The rest of the game speaks for itself.";
    t += CrLf;
    // A single CrLf starts a new line within a section; two leave a blank line between sections.
    t += "Typed a wrong score? Ctrl+Z takes your last turn back, even one that ended a leg or the "
         "match (also on the results form), and you can type it again.";
    t += CrLf;
    t += "Every match is kept, and a match cut short is offered again at the next start. "
         "History > Statistics (F3) on the first form shows how you are getting on.";
    t += CrLf;
    t += CrLf;
    t += "At the end of the game you get a form with all the results of the game. By clicking "
         "the different legs, you get the results on the right part of the form.";
    return t;
}

// Built the same way: the title, a blank line, then paragraphs separated by blank lines, the last
// with no line break after it.
std::string tips()
{
    std::string t;
    t += "TIPS";
    t += CrLf;
    t += CrLf;
    t += "If you want to play darts with someone, but your level is far to different, then you "
         "can play against the computer with the two of you. ";
    t += "You just have to find out your average level, and it's always fun to play because then "
         "it will be a real competition. I did it myself, and it's a lot more fun ";
    t += "then playing against each other when one of you is much to good.";
    t += CrLf;
    t += CrLf;
    t += "To simmulate a real game as much as possible, stay to watch the score of the Kestro "
         "Player. In a real game it's impossible to throw while your ";
    t += "opponent is on throw . It's can also be exciting when you are both able to check.";
    t += CrLf;
    t += CrLf;
    t += "Play against a higher level. It always brings the best out you.";
    return t;
}

} // namespace

const std::string &text(int n)
{
    // A function-local static, so the three texts are built once, on the first call, and the
    // returned references stay valid until the program ends.
    static const std::string texts[] = {std::string(), whyThisGame(), howToPlay(), tips()};
    // Any n outside 1 to 3 maps to slot 0: text(4), text(0) and text(-1) all give the empty
    // string.
    return texts[n >= 1 && n <= 3 ? n : 0];
}

} // namespace tembrel::HelpTexts
