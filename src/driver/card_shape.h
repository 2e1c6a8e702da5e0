// What a line looks like, whatever card it is read as -- blank, a title, a
// control card, words, a load control card, a load card, numbers -- and,
// for a card whose look does not fit its place in the problem, which card
// is probably missing.  The card's shape is told before any of its fields
// is blamed: a deck that has lost a card reads every later card as the
// wrong one.
#pragma once

#include <string>

#include "driver/state.h"

namespace colstr {

enum class Shape {
  BLANK,         // nothing but blanks
  TITLE,         // "*" in column 1
  CONTROL,       // D or I in column 1, R, S or T in column 3 (either case)
  WORDS,         // begins with a word: a title without its "*"
  LOAD_CONTROL,  // a few digits in columns 1-5 and nothing else
  LOAD,          // column 1 blank, a count in columns 2-3, numbers from column 6
  NUMBERS,       // anything else
};

Shape shape_of(const std::string& text);

// Why the card of that text does not look like the card of that kind
// expected here (a material, reinforcement, bar, load control or load
// card), naming the card that is probably missing; why is empty when its
// look fits, or tells nothing.  told: a warning above has said it already
// (the card is to be told only if it cannot be read).
struct Misplaced {
  std::string why;
  bool told = false;
};
Misplaced misplaced(const State& st, CardKind expected, const std::string& text);

// Why the deck ended inside a problem: the card expected there and, for a
// load card, the count that asks for it; or, when the card read as the
// reinforcement card looked like a load control card, that the
// reinforcement card is missing.
std::string deck_ended(const State& st, CardKind expected);

// Why a card that looks like this is not a control card, when its look
// tells (a blank line, a title without its "*", a load card beyond the
// count of the load control card before it); empty otherwise.
std::string not_a_control_card(const State& st, const std::string& text);

// The reinforcement card of the current problem looks like a load control
// card (nothing beyond column 5): what to say when that card is refused or
// gives no cover; empty otherwise.
std::string reinforcement_looks_missing(const State& st);

}  // namespace colstr
