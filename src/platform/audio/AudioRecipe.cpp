/*
 * Turns recipe JSON into a SoundRecipe or a MusicSpec, checking ranges and names while it reads.
 * AudioRecipe::Parse picks the branch by the presence of "music". Both branches build on the same
 * Voice, Envelope, Filter, Echo and Reverb readers, each of which takes the path of its object so
 * that errors can name the field. Fail throws, so the code after a failed check relies on the
 * value being valid.
 */
#include "platform/audio/AudioRecipe.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/scene/JsonReader.h"

namespace hr {
namespace {
using json = nlohmann::json;

// Walks a recipe keeping the path of the field being read, so every error names it.
class Reader : public JsonReader {
 public:
  using JsonReader::JsonReader;

  // A number or a list of [seconds, value] pairs with times ascending.
  Curve ReadCurve(const json& j, const std::string& at, float lo, float hi) const {
    // A bare number gets the same lo to hi limits as the values of a point list.
    if (j.is_number()) return Curve(Number(j, at, lo, hi));
    return Curve(Points(j, at, lo, hi));
  }
  // Returns at least one point, with times from 0 to kMaxClipSeconds that never decrease. [[0, 1],
  // [0.5, 0]] passes when 0 and 1 lie within the limits, while [[0.5, 1], [0, 0]] fails at its
  // second entry.
  std::vector<Curve::Point> Points(const json& j, const std::string& at, float lo, float hi) const {
    if (!j.is_array() || j.empty()) Fail(at, "expected a number or a list of [seconds, value]");
    std::vector<Curve::Point> pts;
    for (size_t i = 0; i < j.size(); ++i) {
      std::string a = Index(at, i);
      const json& p = j[i];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) Fail(a, "expected [seconds, value]");
      Curve::Point pt{p[0].get<float>(), p[1].get<float>()};
      // Written as a negated range test so that NaN fails too; the value check below does the
      // same.
      if (!(pt.time >= 0 && pt.time <= kMaxClipSeconds)) Fail(a, "time out of range");
      // Equal times are accepted; only a step backwards fails.
      if (!pts.empty() && pt.time < pts.back().time) Fail(a, "times must not go back");
      if (!(pt.value >= lo && pt.value <= hi)) Fail(a, "value out of range " + Str(lo) + " to " + Str(hi));
      pts.push_back(pt);
    }
    return pts;
  }
  // Fields left out keep the defaults of EnvelopeSpec. "points" may stand next to the four stage
  // fields: both are stored, and nothing here chooses between them.
  EnvelopeSpec Envelope(const json& j, const std::string& at) const {
    CheckObject(j, at, {"attack", "decay", "sustain", "release", "points"});
    EnvelopeSpec e;
    e.attack = Num(j, at, "attack", e.attack, 0, kMaxClipSeconds);
    e.decay = Num(j, at, "decay", e.decay, 0, kMaxClipSeconds);
    e.sustain = Num(j, at, "sustain", e.sustain, 0, 1);
    e.release = Num(j, at, "release", e.release, 0, kMaxClipSeconds);
    if (j.contains("points")) e.points = Points(j["points"], Join(at, "points"), 0, 1);
    return e;
  }

  // Reads the fields shared by sound layers and music instruments. A layer keeps its own fields in
  // the same JSON object, so the caller names them in `extra` to have CheckObject accept them.
  VoiceSpec Voice(const json& j, const std::string& at, std::initializer_list<const char*> extra) const {
    std::vector<const char*> allowed{"osc", "noise", "amp", "filter", "pitch", "vibrato", "tremolo", "drive", "gain"};
    allowed.insert(allowed.end(), extra.begin(), extra.end());
    CheckObject(j, at, allowed);
    VoiceSpec v;
    if (auto it = j.find("osc"); it != j.end()) {
      std::string a = Join(at, "osc");
      if (!it->is_array()) Fail(a, "expected a list of oscillators");
      if (it->size() > static_cast<size_t>(kMaxOscillators)) Fail(a, "at most " + std::to_string(kMaxOscillators) + " oscillators");
      for (size_t i = 0; i < it->size(); ++i) v.oscillators.push_back(Osc((*it)[i], Index(a, i)));
    }
    // An empty "noise" object is enough to switch noise on: the colour then defaults to white and
    // the gain to 1. Without the key the spec's own values stay.
    if (auto it = j.find("noise"); it != j.end()) {
      std::string a = Join(at, "noise");
      CheckObject(*it, a, {"color", "gain"});
      v.noise.color = Choice(*it, a, "color", NoiseColor::White,
                             {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
      v.noise.gain = Num(*it, a, "gain", 1, 0, 4);
    }
    // An empty "osc" list counts as no oscillator, so it needs "noise" beside it.
    if (v.oscillators.empty() && v.noise.color == NoiseColor::None) Fail(at, "a voice needs \"osc\" or \"noise\"");
    if (auto it = j.find("amp"); it != j.end()) v.amp = Envelope(*it, Join(at, "amp"));
    if (auto it = j.find("filter"); it != j.end()) v.filter = Filter(*it, Join(at, "filter"));
    if (auto it = j.find("pitch"); it != j.end()) v.pitch = ReadCurve(*it, Join(at, "pitch"), -48, 48);
    // The defaults of 5 Hz and 0.2 semitones apply only when the object is present, so an empty
    // "vibrato" gives a mild one. "tremolo" works the same way.
    if (auto it = j.find("vibrato"); it != j.end()) {
      std::string a = Join(at, "vibrato");
      CheckObject(*it, a, {"hz", "semitones"});
      v.vibratoHz = Num(*it, a, "hz", 5, 0, 40);
      v.vibratoSemitones = Num(*it, a, "semitones", 0.2f, 0, 12);
    }
    if (auto it = j.find("tremolo"); it != j.end()) {
      std::string a = Join(at, "tremolo");
      CheckObject(*it, a, {"hz", "depth"});
      v.tremoloHz = Num(*it, a, "hz", 5, 0, 40);
      v.tremoloDepth = Num(*it, a, "depth", 0.3f, 0, 1);
    }
    v.drive = Num(j, at, "drive", 0, 0, 1);
    v.gain = Num(j, at, "gain", 1, 0, 4);
    return v;
  }

  OscSpec Osc(const json& j, const std::string& at) const {
    CheckObject(j, at, {"wave", "gain", "semitones", "cents", "width", "hz"});
    OscSpec o;
    o.wave = Choice(j, at, "wave", Wave::Sine,
                    {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
                     {"triangle", Wave::Triangle}, {"pulse", Wave::Pulse}});
    o.gain = Num(j, at, "gain", 1, 0, 4);
    o.semitones = Num(j, at, "semitones", 0, -48, 48);
    o.cents = Num(j, at, "cents", 0, -100, 100);
    // The limits stop short of 0 and 1, where a pulse wave would never change level and be silent
    // apart from an offset.
    o.width = Num(j, at, "width", 0.5f, 0.01f, 0.99f);
    o.fixedHz = Num(j, at, "hz", 0, 0, 20000);
    return o;
  }

  FilterSpec Filter(const json& j, const std::string& at) const {
    CheckObject(j, at, {"type", "cutoff", "q", "keyTrack", "envelope", "envelopeOctaves"});
    FilterSpec f;
    f.type = Choice(j, at, "type", FilterType::LowPass,
                    {{"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass},
                     {"bandpass", FilterType::BandPass}, {"lowpass1", FilterType::LowPass1},
                     {"highpass1", FilterType::HighPass1}});
    // Left out, the cutoff stays the curve FilterSpec starts with.
    if (j.contains("cutoff")) f.cutoff = ReadCurve(j["cutoff"], Join(at, "cutoff"), 10, 20000);
    f.q = Num(j, at, "q", f.q, 0.1f, 30);
    f.keyTrack = Num(j, at, "keyTrack", 0, 0, 2);
    if (j.contains("envelope")) {
      // Records that the recipe gave an envelope, because the envelope's values alone can't show
      // whether they were read or are defaults.
      f.hasEnvelope = true;
      f.envelope = Envelope(j["envelope"], Join(at, "envelope"));
    }
    f.envelopeOctaves = Num(j, at, "envelopeOctaves", 0, -8, 8);
    return f;
  }

  EchoSpec Echo(const json& j, const std::string& at) const {
    CheckObject(j, at, {"seconds", "feedback", "mix", "damping"});
    EchoSpec e;
    e.seconds = Num(j, at, "seconds", 0.3f, 0.01f, 2);
    // Capped below 1 so that each repeat is quieter than the one before and the echo dies away.
    e.feedback = Num(j, at, "feedback", e.feedback, 0, 0.95f);
    e.mix = Num(j, at, "mix", e.mix, 0, 1);
    e.damping = Num(j, at, "damping", e.damping, 0, 1);
    return e;
  }

  ReverbSpec Reverb(const json& j, const std::string& at) const {
    CheckObject(j, at, {"size", "damping", "mix"});
    ReverbSpec r;
    r.size = Num(j, at, "size", 0.5f, 0, 1);
    r.damping = Num(j, at, "damping", r.damping, 0, 1);
    r.mix = Num(j, at, "mix", r.mix, 0, 1);
    return r;
  }

  // Returns a layer's frequency in Hz from either a note name or a plain number. A layer with
  // neither gets 440, so one made only of noise needn't name a pitch.
  float Pitch(const json& j, const std::string& at) const {
    if (j.contains("note") && j.contains("hz")) Fail(at, "give \"note\" or \"hz\", not both");
    if (auto it = j.find("note"); it != j.end()) {
      // A value that isn't a string takes the same -1 as an unreadable name, so both end in one
      // message.
      float hz = it->is_string() ? AudioRecipe::NoteHz(it->get<std::string>()) : -1;
      if (hz < 0) Fail(Join(at, "note"), "expected a note name such as \"A4\" or \"F#3\"");
      return hz;
    }
    return Num(j, at, "hz", 440, 1, 20000);
  }

  // Reads the sound settings first because the layer defaults depend on them. Length may be 0 for
  // a sound that doesn't loop.
  SoundRecipe Sound(const json& j) const {
    CheckObject(j, "", {"length", "loop", "crossfade", "peak", "layers", "echo", "reverb"});
    SoundRecipe r;
    r.length = Num(j, "", "length", 0, 0, kMaxClipSeconds);
    r.loop = Bool(j, "", "loop", false);
    r.crossfade = Num(j, "", "crossfade", r.crossfade, 0, 2);
    r.peak = Num(j, "", "peak", r.peak, 0.01f, 1);
    if (r.loop && r.length <= 0) Fail("length", "a loop needs a length above 0");
    // A loop of 4 seconds can have a crossfade of up to 2 seconds. The crossfade default is
    // checked as well, so a very short loop may have to set its own.
    if (r.loop && r.crossfade > r.length / 2) Fail("crossfade", "at most half the length");
    auto it = j.find("layers");
    if (it == j.end() || !it->is_array() || it->empty()) Fail("layers", "expected a list of one or more layers");
    for (size_t i = 0; i < it->size(); ++i) {
      std::string at = Index("layers", i);
      const json& l = (*it)[i];
      SoundLayer layer;
      layer.voice = Voice(l, at, {"note", "hz", "start", "duration", "velocity"});
      layer.hz = Pitch(l, at);
      layer.start = Num(l, at, "start", 0, 0, kMaxClipSeconds);
      // In a loop a layer lasts by default through the crossfade as well: length 4 and crossfade
      // 0.5 give 4.5 seconds. Otherwise the default is a tenth of a second.
      layer.duration = Num(l, at, "duration", r.loop ? r.length + r.crossfade : 0.1f, 0, kMaxClipSeconds);
      layer.velocity = Num(l, at, "velocity", 1, 0, 1);
      r.layers.push_back(std::move(layer));
    }
    if (j.contains("echo")) r.echo = Echo(j["echo"], "echo");
    if (j.contains("reverb")) r.reverb = Reverb(j["reverb"], "reverb");
    return r;
  }

  std::shared_ptr<MusicSpec> Music(const json& j) const;
};

// Returns the semitone above C, 0 to 11, or -1. Sharps and flats share a number, so "A#" and "Bb"
// are both 10. The match is case-sensitive, and spellings outside the tables, such as "Cb" or
// "E#", are refused.
int KeyOf(const std::string& name) {
  static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  static const char* kFlats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  for (int i = 0; i < 12; ++i)
    if (name == kNames[i] || name == kFlats[i]) return i;
  return -1;
}

// "I" … "VII" in either case, optionally followed by "7".
bool ParseChord(const std::string& s, ChordSpec& out) {
  // The index in this table is the degree: "V7" loses its 7, matches "V" and gives degree 4 with
  // the seventh set.
  static const char* kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
  std::string body = s;
  out.seventh = !body.empty() && body.back() == '7';
  if (out.seventh) body.pop_back();
  // Upper-casing drops the difference between "vi" and "VI", so the case in a recipe has no effect
  // on the chord. The cast to unsigned char is needed because toupper is undefined for negative
  // values.
  for (char& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < 7; ++i)
    if (body == kRoman[i]) {
      out.degree = i;
      return true;
    }
  return false;
}

// Defined outside the class because it uses KeyOf and ParseChord, which are declared after it. The
// order of reading matters: bars and beatsPerBar set limits and defaults further down, and the
// instruments must be known before the tracks that name them.
std::shared_ptr<MusicSpec> Reader::Music(const json& top) const {
  CheckObject(top, "", {"music"});
  const json& j = top["music"];
  const std::string at = "music";
  CheckObject(j, at, {"tempo", "bars", "beatsPerBar", "stepsPerBeat", "swing", "key", "mode", "chords", "chordBeats",
                 "instruments", "tracks", "echo", "reverb", "gain", "fadeInBars", "fadeOutBars"});
  auto m = std::make_shared<MusicSpec>();
  m->tempo = Num(j, at, "tempo", m->tempo, 30, 240);
  m->bars = Int(j, at, "bars", m->bars, 1, 1000);
  m->beatsPerBar = Int(j, at, "beatsPerBar", m->beatsPerBar, 1, 16);
  m->stepsPerBeat = Int(j, at, "stepsPerBeat", m->stepsPerBeat, 1, 8);
  m->swing = Num(j, at, "swing", 0, 0, 0.5f);
  m->gain = Num(j, at, "gain", m->gain, 0, 2);
  // Each fade can be at most the whole piece; their sum is not limited here.
  m->fadeInBars = Int(j, at, "fadeInBars", 0, 0, m->bars);
  m->fadeOutBars = Int(j, at, "fadeOutBars", 0, 0, m->bars);
  // Defaults to one chord per bar, which is why beatsPerBar is read first.
  m->chordBeats = Int(j, at, "chordBeats", m->beatsPerBar, 1, 64);
  std::string key = Text(j, at, "key", "C");
  m->key = KeyOf(key);
  if (m->key < 0) Fail(Join(at, "key"), "expected a key such as \"G\", \"F#\" or \"Bb\"");
  // Steps are semitones above the key note, one for each of the seven degrees ParseChord can
  // return. In major, degree 4 (the V) lies 7 semitones up.
  struct Mode {
    const char* name;
    int steps[7];
  };
  static const Mode kModes[] = {{"major", {0, 2, 4, 5, 7, 9, 11}},  {"minor", {0, 2, 3, 5, 7, 8, 10}},
                                {"dorian", {0, 2, 3, 5, 7, 9, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
                                {"lydian", {0, 2, 4, 6, 7, 9, 11}}, {"phrygian", {0, 1, 3, 5, 7, 8, 10}}};
  std::string mode = Text(j, at, "mode", "major");
  bool found = false;
  for (const Mode& md : kModes)
    if (mode == md.name) {
      // Copies seven entries, so the spec's scale must have room for that many.
      std::copy(std::begin(md.steps), std::end(md.steps), m->scale);
      found = true;
    }
  if (!found) Fail(Join(at, "mode"), "expected major, minor, dorian, mixolydian, lydian or phrygian");
  if (auto it = j.find("chords"); it != j.end()) {
    std::string a = Join(at, "chords");
    if (!it->is_array() || it->empty()) Fail(a, "expected a list of chords such as \"I\", \"vi\", \"V7\"");
    // Drops the progression the spec starts with, so the recipe's list replaces it instead of
    // extending it.
    m->chords.clear();
    for (size_t i = 0; i < it->size(); ++i) {
      ChordSpec c;
      if (!(*it)[i].is_string() || !ParseChord((*it)[i].get<std::string>(), c))
        Fail(Index(a, i), "expected a chord such as \"I\", \"vi\", \"V7\"");
      m->chords.push_back(c);
    }
  }
  auto ins = j.find("instruments");
  if (ins == j.end() || !ins->is_object() || ins->empty()) Fail(Join(at, "instruments"), "expected an object of named voices");
  // Names and voices are appended together and share an index, which is what a track stores. The
  // JSON library iterates objects in key order, so the indices follow the sorted names and not the
  // order in the file.
  for (auto it = ins->begin(); it != ins->end(); ++it) {
    m->instrumentNames.push_back(it.key());
    // No extra fields are allowed, so an instrument can't carry the pitch or timing fields of a
    // sound layer.
    m->instruments.push_back(Voice(it.value(), Join(Join(at, "instruments"), it.key()), {}));
  }
  auto tr = j.find("tracks");
  if (tr == j.end() || !tr->is_array() || tr->empty()) Fail(Join(at, "tracks"), "expected a list of tracks");
  for (size_t i = 0; i < tr->size(); ++i) {
    std::string a = Index(Join(at, "tracks"), i);
    const json& t = (*tr)[i];
    CheckObject(t, a, {"type", "instrument", "pattern", "fill", "fillEvery", "octave", "gain", "send", "velocity", "humanize",
                  "strum", "legato", "from", "to", "density", "range", "pentatonic", "phraseBars", "seed"});
    MusicTrack k;
    k.type = Choice(t, a, "type", MusicTrack::Type::Notes,
                    {{"notes", MusicTrack::Type::Notes}, {"drums", MusicTrack::Type::Drums}, {"melody", MusicTrack::Type::Melody}});
    std::string name = Text(t, a, "instrument", "");
    // Set to -1 so that a name without a match is caught below.
    k.instrument = -1;
    for (size_t n = 0; n < m->instrumentNames.size(); ++n)
      if (m->instrumentNames[n] == name) k.instrument = static_cast<int>(n);
    if (k.instrument < 0) Fail(Join(a, "instrument"), "no instrument named \"" + name + "\"");
    k.pattern = Text(t, a, "pattern", "");
    k.fill = Text(t, a, "fill", "");
    // Drum patterns have a smaller alphabet than the other two types. The fill is held to the same
    // characters as the pattern, and an empty string passes this test.
    const char* valid = k.type == MusicTrack::Type::Drums ? "xo." : "x12345678-.";
    for (const std::string* p : {&k.pattern, &k.fill})
      if (p->find_first_not_of(valid) != std::string::npos)
        Fail(Join(a, p == &k.pattern ? "pattern" : "fill"), std::string("use only the characters ") + valid);
    // Only a melody track may leave its pattern out.
    if (k.type != MusicTrack::Type::Melody && k.pattern.empty()) Fail(Join(a, "pattern"), "expected a pattern");
    k.fillEvery = Int(t, a, "fillEvery", 0, 0, 1000);
    // The default of 0 asks for no fill, so a fill pattern is required only above 0.
    if (k.fillEvery > 0 && k.fill.empty()) Fail(Join(a, "fill"), "fillEvery needs a fill pattern");
    k.octave = Int(t, a, "octave", k.octave, 0, 8);
    k.gain = Num(t, a, "gain", 1, 0, 4);
    k.send = Num(t, a, "send", 0, 0, 1);
    k.velocity = Num(t, a, "velocity", 1, 0, 1);
    k.humanize = Num(t, a, "humanize", 0, 0, 1);
    k.strum = Num(t, a, "strum", 0, 0, 0.2f);
    k.legato = Num(t, a, "legato", k.legato, 0.05f, 1);
    k.fromBar = Int(t, a, "from", 0, 0, m->bars);
    // Defaults to the end of the piece, so a track without "from" and "to" covers all its bars.
    k.toBar = Int(t, a, "to", m->bars, 0, m->bars);
    k.density = Num(t, a, "density", k.density, 0, 1);
    k.range = Int(t, a, "range", k.range, 2, 21);
    k.pentatonic = Bool(t, a, "pentatonic", false);
    k.phraseBars = Int(t, a, "phraseBars", k.phraseBars, 1, 8);
    // The limits keep the value non-negative and within int, so the cast to unsigned doesn't
    // change it.
    k.seed = static_cast<uint32_t>(Int(t, a, "seed", 1, 0, 1 << 30));
    m->tracks.push_back(std::move(k));
  }
  if (j.contains("echo")) m->echo = Echo(j["echo"], Join(at, "echo"));
  if (j.contains("reverb")) m->reverb = Reverb(j["reverb"], Join(at, "reverb"));
  return m;
}
}  // namespace

// Accepts a key name followed by one octave digit or "-1", and returns -1 for anything else. No
// real frequency is negative, so callers can test for a result below 0.
float AudioRecipe::NoteHz(const std::string& name) {
  if (name.size() < 2) return -1;
  // A second character of '#' or 'b' belongs to the key: "F#3" splits into "F#" and "3", "A4" into
  // "A" and "4".
  size_t octaveAt = (name[1] == '#' || name[1] == 'b') ? 2 : 1;
  int key = KeyOf(name.substr(0, octaveAt));
  if (key < 0 || octaveAt >= name.size()) return -1;
  std::string oct = name.substr(octaveAt);
  int octave = 0;
  if (oct == "-1") {
    octave = -1;
  } else if (oct.size() == 1 && oct[0] >= '0' && oct[0] <= '9') {
    octave = oct[0] - '0';
  } else {
    return -1;
  }
  // Octave -1 starts at MIDI note 0. "A4" gives 5 * 12 + 9 = 69, which is 440 Hz; "C4" gives 60,
  // nine semitones lower, about 261.6 Hz.
  int midi = (octave + 1) * 12 + key;
  return 440.0f * std::exp2((midi - 69) / 12.0f);
}

// Fills only one half of the result. A non-null music pointer is the caller's sign that the recipe
// is music; otherwise the sound is the one to use.
AudioRecipe::Parsed AudioRecipe::Parse(const std::string& text, const std::string& file) {
  Reader r(file);
  const json j = r.Parse(text);
  if (!j.is_object()) r.Fail("", "expected an object");
  Parsed p;
  if (j.contains("music")) {
    p.music = r.Music(j);
  } else {
    p.sound = r.Sound(j);
  }
  return p;
}

}  // namespace hr
