// The shared reader of authored JSON: values within their limits come back (absent ones as the
// default), and every mistake reads "<file>: <place>: <what>" naming the key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <limits>
#include <stdexcept>

#include "platform/scene/JsonReader.h"

namespace hr {
namespace {

using json = nlohmann::json;

// Drives one reader from both sides: a document whose values all pass, and a table of small
// documents that must each be refused. The reader is built with the label "a.json", parses text
// handed to it, and is then asked for one value at a time with a place, a key, a default and, for
// numbers, limits. The place and key show up again in the error text, which the second test
// compares. Wave is the target type for named choices.
enum class Wave { Sine, Saw };

TEST(JsonReaderTest, ReadsMembersAndValuesAndTakesDefaultsForAbsentMembers) {
  const JsonReader r("a.json");
  const json j = r.Parse(R"({"gain": 0.5, "count": 3, "loop": true, "name": "x", "wave": "saw",
                             "at": [1, 2], "tint": "#ff000080", "shade": [0, 0.5, 1], "pts": [[0, 0], [1, 1]]})");
  EXPECT_FLOAT_EQ(r.Num(j, "", "gain", 1, 0, 1), 0.5f);
  // The document has no "missing" key, so the default 0.25 comes back instead of an error.
  EXPECT_FLOAT_EQ(r.Num(j, "", "missing", 0.25f, 0, 1), 0.25f);
  EXPECT_EQ(r.Int(j, "", "count", 0, 0, 10), 3);
  EXPECT_TRUE(r.Bool(j, "", "loop", false));
  EXPECT_EQ(r.Text(j, "", "name", ""), "x");
  EXPECT_EQ(r.Choice(j, "", "wave", Wave::Sine, {{"sine", Wave::Sine}, {"saw", Wave::Saw}}), Wave::Saw);
  EXPECT_EQ(r.Choice(j, "", "shape", Wave::Sine, {{"sine", Wave::Sine}, {"saw", Wave::Saw}}), Wave::Sine);
  EXPECT_EQ(r.Point(j["at"], "at"), Vector2(1, 2));
  const Color tint = r.Colour(j["tint"], "tint");
  EXPECT_FLOAT_EQ(tint.r, 1);
  // The last two hex digits are alpha: 80 is 128, so the result is 128/255, about 0.502.
  EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-6f);
  // Three numbers leave alpha at 1, while the fractions are taken as they stand, not divided by
  // 255.
  EXPECT_EQ(r.Colour(j["shade"], "shade"), Color(0, 0.5f, 1, 1));
  EXPECT_EQ(r.List(j["pts"], "pts", 2, "points").size(), 2u);
  // Passes by not throwing. The list has to name every key of the document above, so a key added
  // there must be added here too.
  r.CheckObject(j, "", {"gain", "count", "loop", "name", "wave", "at", "tint", "shade", "pts"});
}

TEST(JsonReaderTest, MistakesNameFilePlaceAndKey) {
  struct Case {
    const char* doc;
    // A plain function pointer, so the lambdas in the table can't capture anything. They receive a
    // const json, whose operator[] must not be given an absent key; each row's document therefore
    // has to contain the key its lambda indexes.
    void (*read)(const JsonReader&, const json&);
    const char* message;
  };
  const Case cases[] = {
      {R"({"osc": {"gain": "loud"}})", [](auto& r, auto& j) { r.Num(j["osc"], "layers[0].osc", "gain", 1, 0, 4); },
       "a.json: layers[0].osc.gain: expected a number"},
      {R"({"gain": 5})", [](auto& r, auto& j) { r.Num(j, "", "gain", 1, 0, 4); }, "a.json: gain: out of range 0 to 4"},
      {R"({"gain": -1})", [](auto& r, auto& j) { r.Num(j, "m", "gain", 1, 0, std::numeric_limits<float>::infinity()); },
       "a.json: m.gain: expected a number of 0 or more"},
      {R"({"bars": 2.5})", [](auto& r, auto& j) { r.Int(j, "music", "bars", 1, 1, 9); },
       "a.json: music.bars: expected a whole number"},
      // Past the 64-bit signed range: out of range, not wrapped into it.
      {R"({"bars": 18446744073709551615})", [](auto& r, auto& j) { r.Int(j, "", "bars", 1, 1, 9); },
       "a.json: bars: out of range 1 to 9"},
      {R"({"loop": 1})", [](auto& r, auto& j) { r.Bool(j, "", "loop", false); }, "a.json: loop: expected true or false"},
      {R"({"key": 3})", [](auto& r, auto& j) { r.Text(j, "", "key", ""); }, "a.json: key: expected a text"},
      {R"({"wave": "organ"})",
       [](auto& r, auto& j) { r.Choice(j, "osc[1]", "wave", Wave::Sine, {{"sine", Wave::Sine}, {"saw", Wave::Saw}}); },
       "a.json: osc[1].wave: expected one of sine, saw"},
      {R"({"gain": 1, "filtr": {}})", [](auto& r, auto& j) { r.CheckObject(j, "layers[2]", {"gain"}); },
       "a.json: layers[2].filtr: unknown field"},
      {R"([1])", [](auto& r, auto& j) { r.CheckObject(j, "", {}); }, "a.json: expected an object"},
      {R"({"at": [1, "2"]})", [](auto& r, auto& j) { r.Point(j["at"], "at"); }, "a.json: at: expected [x, y]"},
      {R"({"tint": "#12345"})", [](auto& r, auto& j) { r.Colour(j["tint"], "tint"); }, "a.json: tint: expected a colour"},
      {R"({"tint": "#gg0000"})", [](auto& r, auto& j) { r.Colour(j["tint"], "tint"); }, "a.json: tint: expected a colour"},
      {R"({"tint": [1, 0]})", [](auto& r, auto& j) { r.Colour(j["tint"], "tint"); }, "a.json: tint: expected a colour"},
      {R"({"pts": [[0, 0]]})", [](auto& r, auto& j) { r.List(j["pts"], "pts", 2, "points"); },
       "a.json: pts: expected a list of at least 2 points"},
  };
  const JsonReader r("a.json");
  for (const Case& c : cases) {
    // Parsed outside the try block, so a malformed row stops the test instead of passing for an
    // expected mistake.
    const json j = json::parse(c.doc);
    try {
      c.read(r, j);
      // Reached only when the read returned normally. The failure isn't fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const std::runtime_error& e) {
      // rfind with position 0 can match only at the start, so this is a prefix test and the
      // message may go on after the expected words.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  try {
    // The library's own parse_error doesn't derive from std::runtime_error, so the catch below
    // works only if Parse turns it into one.
    r.Parse("{\"a\": ");
    ADD_FAILURE() << "parsed a broken document";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("a.json: not valid JSON: ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace hr
