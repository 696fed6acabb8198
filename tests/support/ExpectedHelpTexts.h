/*
 * Builds the three help texts the help screen is expected to show and picks one by number, so a
 * test can compare them character for character. Each text is a heading, two CrLf, then
 * paragraphs; a piece ending in a blank runs on into the next piece on the same line, and only
 * CrLf breaks a line. None of the texts ends with a line break.
 */
#pragma once

#include <initializer_list>
#include <string>

// The help texts as the help screen must show them, put together here piece
// by piece (each piece as written, CrLf for a line break) independently of
// the program's own copy, so a dropped blank, piece or line break shows.
namespace tembrel::test::ExpectedHelpTexts {

// Two characters, carriage return then line feed; two in a row leave a blank line between
// paragraphs.
inline constexpr const char *CrLf = "\r\n";

// Joins the pieces in the order given with nothing between them; an empty list gives an empty
// string.
inline std::string assemble(std::initializer_list<const char *> pieces)
{
    std::string text;
    for (const char *piece : pieces)
        text += piece;
    return text;
}

// Four paragraphs after the heading; the last two are parted by a single CrLf, so no blank line
// stands between them.
inline std::string whyThisGame()
{
    // Two adjacent literals inside one piece are joined by the compiler, so the first long
    // paragraph still holds three pieces.
    return assemble({
        "WHY THIS GAME",
        CrLf,
        CrLf,
        "The Tembrel makes it possible to play against the computer at a sertain level.",
        CrLf,
        CrLf,
        "You will see it is not the same as playing by yourself, because you have to play under "
        "pressure. Now you MUST hit that double, ",
        "because your 'opponent' is ready to check too !!!",
        CrLf,
        CrLf,
        "The Tembrel has a random throw, so he can also have a bad moment or a good series. ",
        "At the end the levels are pretty well proportioned. A test where each level plays 10.000 "
        "games, shows that the average ",
        "amount of darts is steadily increasing during the levels.",
        CrLf,
        CrLf,
        "The 'Unbeatable' should really be unbeatable, but only on the long term. He scores 95% of "
        "all the tripples and 95% of the checks.",
        CrLf,
        "Of course it's possible to beat him for one leg, but when you are able to win against the "
        "unbeatable in a full set of 5 legs, give me a call.........",
    });
}

// After the first paragraph the lines are parted by single CrLf. Blank lines come only after the
// heading, after the 'Picture Main Help' line, and before the last line.
inline std::string howToPlay()
{
    return assemble({
        "HOW TO PLAY",
        CrLf,
        CrLf,
        "First make a choice in the game-options. It's easy to use the key's only. You can use the "
        "TAB for switching the Frames, and the ",
        "arrows up/down to change the selected option.",
        CrLf,
        "After that you have to go for the bull. Click on the spot where you hit it. Then the main "
        "game will apear.",
        CrLf,
        "If you want to change options before starting the game, press ESC to go back to the start "
        "page.",
        CrLf,
        "For explaination of the main-form see the 'Picture Main Help'.",
        CrLf,
        CrLf,
        "When the Kestro player starts, you will not be able to enter a score. Wait and you'll see "
        "what the Kestro Player is doing.",
        CrLf,
        "The rest of the game speaks for itself.",
        CrLf,
        "Typed a wrong score? Ctrl+Z takes your last turn back, even one that ended a leg or the "
        "match (also on the results form), and you can type it again.",
        CrLf,
        "Every match is kept, and a match cut short is offered again at the next start. "
        "History > Statistics (F3) on the first form shows how you are getting on.",
        CrLf,
        CrLf,
        "At the end of the game you get a form with all the results of the game. By clicking the "
        "different legs, you get the results on the right part of the form.",
    });
}

// Three paragraphs, each pair parted by a blank line; the first two run over three pieces each
// without a break.
inline std::string tips()
{
    return assemble({
        "TIPS",
        CrLf,
        CrLf,
        "If you want to play darts with someone, but your level is far to different, then you can "
        "play against the computer with the two of you. ",
        "You just have to find out your average level, and it's always fun to play because then it "
        "will be a real competition. I did it myself, and it's a lot more fun ",
        "then playing against each other when one of you is much to good.",
        CrLf,
        CrLf,
        "To simmulate a real game as much as possible, stay to watch the score of the Kestro "
        "Player. In a real game it's impossible to throw while your ",
        "opponent is on throw . It's can also be exciting when you are both able to check.",
        CrLf,
        CrLf,
        "Play against a higher level. It always brings the best out you.",
    });
}

// Help text n (1 to 3).
inline std::string text(int n)
{
    // Any number other than 1, 2 or 3 falls through to the empty string below.
    switch (n) {
    case 1: return whyThisGame();
    case 2: return howToPlay();
    case 3: return tips();
    }
    return {};
}

} // namespace tembrel::test::ExpectedHelpTexts
