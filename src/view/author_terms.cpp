/*
 * Turns the fields of a route cell or a numbered record into a Meaning: a readable phrase plus
 * named numbers and texts for machine output. Each helper appends one comma-separated phrase
 * through Phrase, which writes into the meaning's text in place, while add and emplace_back
 * collect the values. cell_meaning builds the object's phrase first and then inserts the speed,
 * gradient and tunnel prefix in front of it. record_meaning picks a builder from the record's role
 * name. Small formatters for clocks, code pairs, metres and spans are shared with the listing.
 */
#include "view/author_terms.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "view/names.h"
#include "view/shown_text.h"
#include "view/summary.h"

namespace scenpack {
namespace {

// The most values a cell's meaning has: three of the track, eight of a
// signal or a speed board.
constexpr size_t kMostCellValues = 11;
// Room for the text of most cells' meanings.
constexpr size_t kLongCellMeaning = 120;

std::string num(int64_t v) { return std::to_string(v); }
std::string metres(int64_t v) { return num(v) + " m"; }

// A speed board's value: the left speed / 5 in the hundreds, the right one
// / 5 in the units ("85|85" for 1717).
std::string board_speeds(int16_t v) { return num(v / 100 * 5) + "|" + num(v % 100 * 5); }

void add(Meaning& m, std::string_view name, int64_t value) { m.values.emplace_back(name, value); }

// The words of a phrase appended to a meaning's text in place, after ", "
// when a phrase came before: no text made apart and copied.
class Phrase {
 public:
  // A phrase that follows an earlier one in the same meaning is set off by ", "; the first phrase
  // starts the text bare.
  explicit Phrase(Meaning& m) : text_(m.text) {
    if (!text_.empty()) text_ += ", ";
  }
  Phrase& operator<<(std::string_view words) {
    text_ += words;
    return *this;
  }
  // Digits go straight into the text; 24 chars hold any int64_t, whose longest form is 20 chars
  // with the sign.
  Phrase& operator<<(int64_t v) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
    text_.append(digits.data(), static_cast<size_t>(end - digits.data()));
    return *this;
  }
  // " at 21150 m": where the description put what the cell holds.
  Phrase& at(int64_t cell, uint8_t tipo) {
    // Either branch yields cell_metre for this cell: position_given gives it when it differs from
    // the cell's first metre, and value_or gives the first metre when the two are equal.
    return *this << " at " << position_given(cell, tipo).value_or(cell_first_metre(cell)) << " m";
  }
 private:
  // This is a reference into the Meaning, so a Phrase must not outlive it; here each one lives at
  // most to the end of its statement or function.
  std::string& text_;
};

void phrase(Meaning& m, const std::string& words) { Phrase(m) << words; }

// A slow order's phrase: `what`, where the cell's object is and `after`,
// then its speed.
void slow_order(Meaning& m, const Cella& c, int64_t cell, std::string_view what, std::string_view after) {
  const SlowOrderCell order{c};
  (Phrase(m) << what).at(cell, c.tipo) << after << " " << int64_t{order.speed_kmh()} << " km/h";
  add(m, "speed_kmh", order.speed_kmh());
  // The comma operator keeps the phrase and its value under one condition, so a further value of 0
  // adds neither.
  if (order.further_value() != 0) phrase(m, "further value " + num(order.further_value())), add(m, "further_value", order.further_value());
  // A warning never reports the whole-train flag, whatever it holds.
  if (c.tipo != kind::kSlowdownWarning && order.whole_train() == 1) phrase(m, "whole train"), add(m, "whole_train", 1);
}

void signal(Meaning& m, const Cella& c, int64_t cell) {
  const SignalCell s{c};
  (Phrase(m) << "signal").at(cell, c.tipo) << ": codes " << code_pair(s.code1()) << " " << code_pair(s.code2()) << " "
                                          << code_pair(s.code3()) << ", group " << int64_t{s.group()} << ", time "
                                          << int64_t{s.time()};
  // Each code is shown and stored as its tens and units digits: a code of 37 gives left 3 and
  // right 7, shown as "3|7".
  add(m, "code1_left", s.code1() / 10), add(m, "code1_right", s.code1() % 10);
  add(m, "code2_left", s.code2() / 10), add(m, "code2_right", s.code2() % 10);
  add(m, "code3_left", s.code3() / 10), add(m, "code3_right", s.code3() % 10);
  add(m, "group", s.group()), add(m, "time", s.time());
}

void speed_board(Meaning& m, const Cella& c, int64_t cell) {
  const SpeedBoardCell b{c};
  (Phrase(m) << "speed board").at(cell, c.tipo) << ": " << board_speeds(b.speeds_a()) << ", "
                                               << board_speeds(b.speeds_b()) << ", " << board_speeds(b.speeds_c())
                                               << " km/h (left|right), stripes " << code_pair(b.stripes());
  const std::string_view sides[][2] = {{"speed_a_left_kmh", "speed_a_right_kmh"},
                                       {"speed_b_left_kmh", "speed_b_right_kmh"},
                                       {"speed_c_left_kmh", "speed_c_right_kmh"}};
  const int16_t values[] = {b.speeds_a(), b.speeds_b(), b.speeds_c()};
  // Each packed value splits as board_speeds does: 1717 gives 17*5 = 85 on the left and 85 on the
  // right.
  for (size_t k = 0; k < 3; ++k) add(m, sides[k][0], values[k] / 100 * 5), add(m, sides[k][1], values[k] % 100 * 5);
  add(m, "stripes_left", b.stripes() / 10), add(m, "stripes_right", b.stripes() % 10);
}

// The text of record `r`, when the records are known and r is one of them.
const Scheda* record_named(const Records* schede, int64_t r) {
  // A negative or too large number, or an absent record table, gives no text, so the phrase shows
  // the bare number.
  if (!schede || r < 0 || r >= kRecordCount) return nullptr;
  return &(*schede)[static_cast<size_t>(r)];
}

// `what`, where the cell's object is and `after`, then the record it names
// (and that record's text, when known).
void named_record(Meaning& m, const Cella& c, int64_t cell, std::string_view what, std::string_view after,
                  const Records* schede) {
  const int16_t record = RecordCell{c}.record();
  const Scheda* s = record_named(schede, record);
  // The Phrase is kept as a named variable so the quoted text, added only when the record is
  // known, joins the same phrase.
  Phrase words(m);
  (words << what).at(cell, c.tipo) << after << " " << int64_t{record};
  if (s) words << " " << quoted_text(s->testo);
  add(m, "record", record);
  // The record number is always stored; its decoded text is stored only when the record exists.
  if (s) m.texts.emplace_back("text", decoded_text(s->testo));
}

void cell_object(Meaning& m, const Cella& c, int64_t cell, const Records* schede) {
  // kNothing adds no phrase, so the meaning's text stays empty and cell_meaning puts no "; " after
  // the track part.
  switch (c.tipo) {
    case kind::kNothing: break;
    case kind::kSignal: signal(m, c, cell); break;
    case kind::kSlowdownStart: slow_order(m, c, cell, "slow order", " to"); break;
    case kind::kSlowdownEnd: slow_order(m, c, cell, "end of slow order", " to"); break;
    case kind::kSlowdownWarning: slow_order(m, c, cell, "slow-order warning", ":"); break;
    case kind::kSlowdownBoard:
      phrase(m, "slow-order board " + num(SlowOrderBoardCell{c}.board()) + " before the warning (1 the nearest)");
      add(m, "board", SlowOrderBoardCell{c}.board());
      break;
    case kind::kSpeedBoard: speed_board(m, c, cell); break;
    case kind::kStationEnd: named_record(m, c, cell, "end mark", " of station", schede); break;
    case kind::kTunnelMarker: phrase(m, "tunnel marker"); break;
    case kind::kCodePoint:
      // A code point is placed at the cell's first metre, not at any position its description
      // gives.
      Phrase(m) << "cab code " << int64_t{CodePointCell{c}.cab_code()} << " from " << cell_first_metre(cell) << " m";
      add(m, "cab_code", CodePointCell{c}.cab_code());
      break;
    case kind::kNoCode: phrase(m, "no cab code from " + metres(cell_first_metre(cell))); break;
    case kind::kTextBoard: named_record(m, c, cell, "text board", ", record", schede); break;
    // Any other kind still gets a phrase, so such a cell's meaning never lacks its object part.
    default: phrase(m, "a kind no build writes"); break;
  }
}

void station(Meaning& m, const Scheda& record) {
  const StationRecord s{record};
  // The position and both ends are printed in metres as stored; the kind, time and decoded name
  // are also kept as separate texts.
  phrase(m, quoted_text(s.name()) + ": " + station_kind_text(s.kind()) + " at " + metres(s.position()) + ", from " +
                metres(s.near_end()) + " to " + metres(s.far_end()) + ", time " + clock_text(s.time()));
  m.texts.emplace_back("kind_name", station_kind_text(s.kind()));
  m.texts.emplace_back("time", clock_text(s.time()));
  m.texts.emplace_back("name", decoded_text(s.name()));
}

void chainage(Meaning& m, const Scheda& record) {
  const ChainageRecord s{record};
  // A negative difference is negated after widening to int64_t and shown after "- ": -250 gives "-
  // 250 m", while 250 gives "+ 250 m". Only flag 1 adds the note.
  phrase(m, "from " + metres(s.start()) + " the chainage is the distance " +
                (s.difference() < 0 ? "- " + metres(-static_cast<int64_t>(s.difference())) : "+ " + metres(s.difference())) +
                (s.flag() == 1 ? " (+ 100 m by the flag)" : ""));
}

void general(Meaning& m, const Scheda& record) {
  const GeneralDataRecord s{record};
  phrase(m, "braked mass " + num(s.braked_mass_percent()) + " %, route length " + metres(s.route_length()) + ", " +
                num(s.coaches()) + " coaches");
}

void scenario(Meaning& m, const Scheda& record) {
  const ScenarioRecord s{record};
  phrase(m, "scenario " + quoted_text(s.name()) + ", background uno " + num(s.background_uno()) + ", due " +
                num(s.background_due()) + ", tre " + num(s.background_tre()) + ", weighted check code " +
                num(s.weighted_check_code()));
}

void train(Meaning& m, const Scheda& record) {
  const TrainRecord s{record};
  const int64_t clock = start_clock_seconds(record);
  // A repetition end of 0 reads as no repetition, and then its start and codes are not shown.
  phrase(m, "train " + quoted_text(s.number()) + ", signal repetition " +
                (s.repetition_end() == 0 ? std::string("none")
                                         : metres(s.repetition_start()) + " to " + metres(s.repetition_end()) + " with " +
                                               num(s.repetition_codes()) + " codes") +
                ", sand " + num(s.sand()) + ", start clock " + clock_text(clock));
  m.texts.emplace_back("start_clock", clock_text(clock));
}

}  // namespace

// Each speed step counts 5 km/h: 24 steps give 120 km/h.
int speed_limit_kmh(const Cella& c) { return 5 * speed_limit_steps(c); }
// The gradient byte is offset by 100: 112 gives +12 per mille, 95 gives -5.
int gradient_per_mille(const Cella& c) { return gradient_byte(c) - 100; }

int64_t start_clock_seconds(const Scheda& train_record) {
  const TrainRecord s{train_record};
  // For example, 7 h 5 min 30 s gives (7*60+5)*60+30 = 25530 seconds.
  return (static_cast<int64_t>(s.clock_hours()) * 60 + s.clock_minutes()) * 60 + s.clock_seconds();
}

// Splits the tens from the units: 37 gives "3|7", 125 gives "12|5".
std::string code_pair(int64_t v) { return num(v / 10) + "|" + num(v % 10); }

std::string signed_number(int64_t v) {
  // Only a positive value gets a sign added: 5 gives "+5", 0 gives "0", -3 gives "-3".
  std::string out = v > 0 ? "+" : "";
  out += num(v);
  return out;
}

int64_t cell_first_metre(int64_t cell) { return cell * kCellLength; }

std::string cell_span(int64_t cell) {
  // Both ends are inclusive, so the span ends one metre short of the next cell's first metre.
  return num(cell_first_metre(cell)) + "-" + num(cell_first_metre(cell) + kCellLength - 1) + " m";
}

std::optional<int64_t> position_given(int64_t cell, uint8_t tipo) {
  const int64_t given = cell_metre(cell, tipo);
  // Empty when the description's metre is just the cell's start, so callers show or store a
  // position only when it says more.
  if (given == cell_first_metre(cell)) return std::nullopt;
  return given;
}

Meaning cell_meaning(const Cella& c, int64_t cell, const Records* schede) {
  Meaning m;
  // Reserving for the usual count and length keeps the appends below, and the insert at the front,
  // from reallocating for most cells.
  m.values.reserve(kMostCellValues);
  m.text.reserve(kLongCellMeaning);
  add(m, "speed_limit_kmh", speed_limit_kmh(c));
  add(m, "gradient_per_mille", gradient_per_mille(c));
  if (auto p = position_given(cell, c.tipo)) add(m, "position_given", *p);
  // The object's phrase made first, its values after the track's; the
  // track's words then put before it (a few bytes moved, in the room set
  // aside).
  cell_object(m, c, cell, schede);
  std::array<char, 128> track;  // "1275 km/h, +155 ‰, tunnel kind 255; " at most
  char* end = track.data();
  // put copies at most the room left, so an overlong prefix is cut at the buffer's end instead of
  // overrunning it.
  const auto put = [&](std::string_view words) {
    const size_t room = static_cast<size_t>(track.data() + track.size() - end);
    end = std::copy_n(words.begin(), std::min(words.size(), room), end);
  };
  // When there is too little room, to_chars returns the buffer's end, so later puts write nothing.
  const auto put_number = [&](int64_t v) { end = std::to_chars(end, track.data() + track.size(), v).ptr; };
  put_number(speed_limit_kmh(c));
  put(" km/h, ");
  // Only a positive gradient gets "+"; to_chars writes the minus of a negative one, and 0 stays
  // bare.
  if (gradient_per_mille(c) > 0) put("+");
  put_number(gradient_per_mille(c));
  put(" \u2030");
  if (c.galleria != 0) put(", tunnel kind "), put_number(c.galleria);
  // The separator is added only when the object added a phrase, as in "120 km/h, +12 ‰; signal at
  // 21150 m: codes …".
  if (!m.text.empty()) put("; ");
  m.text.insert(0, track.data(), static_cast<size_t>(end - track.data()));
  return m;
}

// Returns just the object's phrase, without the track prefix or any values.
std::string object_meaning(const Cella& c, int64_t cell, const Records* schede) {
  Meaning object;
  cell_object(object, c, cell, schede);
  return object.text;
}

Meaning record_meaning(const Scheda& s, std::string_view role) {
  Meaning m;
  // rfind at position 0 is a starts-with test, so the first three roles match whatever follows
  // their words; the last three need the whole role. Any other role gives an empty Meaning.
  if (role.rfind("station", 0) == 0) {
    station(m, s);
  } else if (role.rfind("text board", 0) == 0) {
    const std::string& text = TextBoardRecord{s}.text();
    phrase(m, quoted_text(text));
    m.texts.emplace_back("text", decoded_text(text));
  } else if (role.rfind("chainage", 0) == 0) {
    chainage(m, s);
  } else if (role == "general data") {
    general(m, s);
  } else if (role == "scenario and check code") {
    scenario(m, s);
  } else if (role == "train and start clock") {
    train(m, s);
  }
  return m;
}

std::string station_kind_text(int kind) {
  // Kinds from 25 up are named as posts: 30 gives "block or junction post (kind 30)", while 12
  // gives "station of kind 12".
  if (kind >= 25) return "block or junction post (kind " + num(kind) + ")";
  return "station of kind " + num(kind);
}

}  // namespace scenpack
