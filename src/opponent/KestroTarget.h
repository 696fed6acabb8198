#pragma once

#include "opponent/Dart.h"

#include <string_view>

namespace tembrel {

// What the Kestro Player aims at with its rest score: the first dart of the
// checkout advice, or T20 when the advice has no route ("Niet mogelijk":
// every rest above 170 and the seven rests that three darts cannot finish).
// The answers are worked out once and then looked up.
Dart ChooseTarget(int rest);

// The aim an advice text gives: T20 for an advice beginning with "N",
// otherwise the dart before the first "-" (blanks around it ignored), or the
// whole advice when it holds no "-". A text that names no dart (the empty
// advice of rests below 2, which the Kestro Player never has) gives T20 too.
Dart TargetFromAdvice(std::string_view advice);

} // namespace tembrel
