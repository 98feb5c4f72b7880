// wavgen: writes the game's seven sound effects as 16-bit mono PCM WAV
// files, made by additive synthesis: each note is a sum of sine partials
// under an attack/decay envelope, with a short echo tail.
//
// Usage: wavgen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

struct Partial {
  double ratio;  // frequency multiple of the note
  double amp;    // relative amplitude
  double decay;  // extra decay rate (1/s) on top of the note's
};

struct Note {
  double start;       // seconds
  double length;      // seconds until the release starts
  double freq;        // Hz at the start
  double freqEnd;     // Hz at the end (a glide when it differs)
  double amp;
  double attack;      // seconds
  double decay;       // exponential decay rate, 1/s
  double release;     // seconds of fade after `length`
  double vibratoHz;
  double vibratoDepth;  // fraction of the frequency
  double tremoloHz;
  double tremoloDepth;  // 0..1
  std::vector<Partial> partials;
};

class Buffer {
 public:
  explicit Buffer(double seconds) : samples_(static_cast<size_t>(seconds * kRate) + 1, 0.0) {}

  void Add(const Note& n) {
    const size_t first = static_cast<size_t>(n.start * kRate);
    const double total = n.length + n.release;
    const size_t count = static_cast<size_t>(total * kRate);
    std::vector<double> phase(n.partials.size(), 0.0);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double glide = std::clamp(t / total, 0.0, 1.0);
      double f = n.freq * std::pow(n.freqEnd / n.freq, glide);
      f *= 1.0 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t);
      double env = t < n.attack ? t / n.attack : std::exp(-n.decay * (t - n.attack));
      if (t > n.length) env *= std::max(0.0, 1.0 - (t - n.length) / n.release);
      env *= 1.0 - n.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * n.tremoloHz * t));
      double v = 0.0;
      for (size_t p = 0; p < n.partials.size(); ++p) {
        const Partial& part = n.partials[p];
        phase[p] += kTwoPi * f * part.ratio / kRate;
        if (f * part.ratio >= kRate / 2.0) continue;  // above what the file can hold
        v += part.amp * std::exp(-part.decay * t) * std::sin(phase[p]);
      }
      samples_[first + i] += n.amp * env * v;
    }
  }

  // A few fading repeats, for a sense of space.
  void Echo(double delay, double feedback, int repeats) {
    const size_t d = static_cast<size_t>(delay * kRate);
    std::vector<double> dry = samples_;
    double gain = feedback;
    for (int r = 1; r <= repeats; ++r, gain *= feedback)
      for (size_t i = 0; i + d * r < samples_.size(); ++i) samples_[i + d * r] += gain * dry[i];
  }

  // Peak to `peak`, gentle saturation, and short fades so no click is heard.
  std::vector<std::int16_t> Finish(double peak) const {
    double max = 1e-9;
    for (double s : samples_) max = std::max(max, std::fabs(s));
    std::vector<std::int16_t> out(samples_.size());
    const size_t fade = kRate / 200;  // 5 ms
    for (size_t i = 0; i < samples_.size(); ++i) {
      double v = std::tanh(1.2 * samples_[i] / max) / std::tanh(1.2) * peak;
      if (i < fade) v *= static_cast<double>(i) / fade;
      if (samples_.size() - i <= fade) v *= static_cast<double>(samples_.size() - i - 1) / fade;
      out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
  }

 private:
  std::vector<double> samples_;
};

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A mono 16-bit PCM WAV file, written byte by byte in little-endian order,
// first to a temporary name and then moved into place.
bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);          // format chunk size
  Put16(b, 1);           // PCM
  Put16(b, 1);           // channels
  Put32(b, kRate);       // sample rate
  Put32(b, kRate * 2);   // bytes per second
  Put16(b, 2);           // bytes per frame
  Put16(b, 16);          // bits per sample
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));

  std::filesystem::path tmp = path;
  tmp += ".part";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!f) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

// Timbres.
const std::vector<Partial> kBell = {{1.0, 1.0, 0.0}, {2.0, 0.45, 2.0}, {3.0, 0.2, 4.0}, {4.2, 0.12, 7.0}};
const std::vector<Partial> kGlass = {{1.0, 1.0, 0.0}, {2.76, 0.35, 6.0}, {5.4, 0.12, 12.0}};
const std::vector<Partial> kSoftReed = {{1.0, 1.0, 0.0}, {3.0, 0.28, 1.0}, {5.0, 0.12, 2.0}, {7.0, 0.05, 3.0}};
const std::vector<Partial> kBrass = {{1.0, 1.0, 0.0}, {2.0, 0.6, 0.5}, {3.0, 0.4, 1.0},
                                     {4.0, 0.25, 1.5}, {5.0, 0.15, 2.0}, {6.0, 0.08, 3.0}};
const std::vector<Partial> kWarm = {{1.0, 1.0, 0.0}, {2.0, 0.3, 0.0}, {3.0, 0.1, 0.0}};

Note Tone(double start, double length, double freq, double amp, const std::vector<Partial>& timbre) {
  return Note{start, length, freq, freq, amp, 0.006, 3.0, 0.08, 0.0, 0.0, 0.0, 0.0, timbre};
}

// Battle start: a bright rising arpeggio settling on its octave.
std::vector<std::int16_t> Prepare() {
  Buffer b(1.2);
  const double notes[] = {523.25, 659.25, 783.99, 1046.50};
  for (int i = 0; i < 4; ++i) {
    Note n = Tone(0.09 * i, i == 3 ? 0.6 : 0.25, notes[i], i == 3 ? 0.9 : 0.7, kBell);
    n.decay = i == 3 ? 2.5 : 5.0;
    n.release = 0.3;
    b.Add(n);
  }
  b.Echo(0.11, 0.3, 3);
  return b.Finish(0.7);
}

// A locked level: two soft low tones stepping down.
std::vector<std::int16_t> Denied() {
  Buffer b(0.5);
  Note first = Tone(0.0, 0.12, 329.63, 0.8, kSoftReed);
  first.decay = 4.0;
  Note second = Tone(0.16, 0.18, 261.63, 0.8, kSoftReed);
  second.decay = 4.0;
  second.release = 0.12;
  b.Add(first);
  b.Add(second);
  return b.Finish(0.6);
}

// Victory: a short fanfare opening onto a held major chord with vibrato.
std::vector<std::int16_t> Secret() {
  Buffer b(2.0);
  const double lead[] = {392.00, 523.25, 659.25};
  for (int i = 0; i < 3; ++i) {
    Note n = Tone(0.12 * i, 0.1, lead[i], 0.6, kBrass);
    n.attack = 0.02;
    n.decay = 3.0;
    b.Add(n);
  }
  const double chord[] = {523.25, 659.25, 783.99, 1046.50};
  for (double f : chord) {
    Note n = Tone(0.36, 0.9, f, 0.45, kBrass);
    n.attack = 0.03;
    n.decay = 1.2;
    n.release = 0.5;
    n.vibratoHz = 5.5;
    n.vibratoDepth = 0.004;
    b.Add(n);
  }
  b.Echo(0.13, 0.25, 3);
  return b.Finish(0.7);
}

// Goal countdown: one, two or three rising glassy pings.
std::vector<std::int16_t> Frags(int count) {
  const double pitches[] = {880.00, 1108.73, 1318.51};
  Buffer b(0.15 * count + 0.45);
  for (int i = 0; i < count; ++i) {
    Note n = Tone(0.15 * i, 0.2, pitches[i], 0.8, kGlass);
    n.decay = 9.0;
    n.release = 0.15;
    b.Add(n);
  }
  b.Echo(0.09, 0.25, 2);
  return b.Finish(0.65);
}

// A boss repairs itself: a warm rising glide with a shimmer, and a few
// sparkles above it.
std::vector<std::int16_t> Regeneration() {
  Buffer b(1.5);
  Note swell{0.0, 1.0, 220.0, 660.0, 0.8, 0.25, 0.6, 0.4, 0.0, 0.0, 9.0, 0.35, kWarm};
  b.Add(swell);
  Note fifth = swell;
  fifth.freq *= 1.5;
  fifth.freqEnd *= 1.5;
  fifth.amp = 0.35;
  b.Add(fifth);
  const double sparkle[] = {1318.51, 1567.98, 1760.00, 2093.00};
  for (int i = 0; i < 4; ++i) {
    Note n = Tone(0.3 + 0.2 * i, 0.08, sparkle[i], 0.25, kGlass);
    n.decay = 12.0;
    b.Add(n);
  }
  b.Echo(0.12, 0.3, 3);
  return b.Finish(0.65);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wavgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "wavgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  const struct {
    const char* name;
    std::vector<std::int16_t> samples;
  } sounds[] = {
      {"prepare.wav", Prepare()},  {"denied.wav", Denied()},   {"secret.wav", Secret()},
      {"1_frag.wav", Frags(1)},    {"2_frags.wav", Frags(2)},  {"3_frags.wav", Frags(3)},
      {"regeneration.wav", Regeneration()},
  };
  for (const auto& s : sounds) {
    if (!WriteWav(dir / s.name, s.samples)) {
      std::fprintf(stderr, "wavgen: cannot write %s\n", (dir / s.name).string().c_str());
      return 1;
    }
  }
  return 0;
}
