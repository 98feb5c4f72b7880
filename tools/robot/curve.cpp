// zemtar-curve: the campaign's measured difficulty, from the robot's
// tables, as a picture (PNG) and a Markdown table.
// Usage: zemtar-curve PROOFS SEEDS MARGINS RESTRICTED OUT.png OUT.md [NOGRANTS]
//   PROOFS      zemtar-robot's summary of the proof run
//   SEEDS       its table of every level under every seed (--seeds-table)
//   MARGINS     its table of the --margin run under the same seeds
//   RESTRICTED  its summary of the --restricted run
//   NOGRANTS    its summary of a run with nothing to buy (--unlock ""), if any
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "campaign.h"

namespace {

struct TFigures {
  bool proven = false;
  double seconds = 0;
  int commands = 0, sends = 0, purchases = 0;
  double cpu = 0;
  // Under every seed, with the proof's budget: how many were searched and
  // won, the shortest win and the processor time in all.
  int seeds = 0, seedsWon = 0;
  double shortest = -1;
  double seedsCpu = 0;
  // The margin run, one search a seed with its small budget: wins as
  // shipped, with the enemy's life x2 and x4, and the sum of log2 of the
  // highest multiplier won (0 for x1) over `marginRuns` seeds.
  int marginRuns = 0, winsX1 = 0, winsX2 = 0, winsX4 = 0;
  double marginLogSum = 0;
  int restricted = -1;      // 1: won with two sends and no purchase, 0: not, -1: not tried
  int noGrants = -1;        // 1: won with nothing to buy, 0: not, -1: not tried
  std::string noGrantsWin;  // when won so: its time and sends
  double noGrantsSeconds = 0;
};

enum class TTable { Proofs, Seeds, Margins, Restricted, NoGrants };

// Lines "level won tick time cmds sends buys rollouts sim-ticks cpu-s unlocked";
// in the tables of several seeds "level seed won tick ...", and the margin
// run's "level seed yes margin X x1:won x2:won x4:no".
bool ReadTable(const std::string& path, std::map<int, TFigures>& figures, TTable which) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "zemtar-curve: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int level = 0;
    long long seed = 0;
    std::string won;
    if (!(words >> level) || level < 1 || level > levelgen::kLevels) continue;
    if ((which == TTable::Seeds || which == TTable::Margins) && !(words >> seed)) continue;
    if (!(words >> won)) continue;
    TFigures& f = figures[level];
    if (which == TTable::Margins) {
      std::string word;
      double margin = 0;
      if (!(words >> word >> margin) || word != "margin" || margin < 1) continue;
      f.marginRuns += 1;
      f.marginLogSum += std::log2(margin);
      while (words >> word) {
        f.winsX1 += word == "x1:won" ? 1 : 0;
        f.winsX2 += word == "x2:won" ? 1 : 0;
        f.winsX4 += word == "x4:won" ? 1 : 0;
      }
      continue;
    }
    if (which == TTable::Seeds) {
      long long tick = 0;
      std::string clock;
      int commands = 0, sends = 0, purchases = 0;
      long long rollouts = 0, ticks = 0;
      double cpu = 0;
      f.seeds += 1;
      if (words >> tick >> clock >> commands >> sends >> purchases >> rollouts >> ticks >> cpu) f.seedsCpu += cpu;
      if (won != "yes") continue;
      f.seedsWon += 1;
      if (f.shortest < 0 || tick / 20.0 < f.shortest) f.shortest = tick / 20.0;
      continue;
    }
    if (which == TTable::Restricted) {
      f.restricted = won == "yes" ? 1 : 0;
      continue;
    }
    if (which == TTable::NoGrants) {
      f.noGrants = won == "yes" ? 1 : 0;
      long long tick = 0;
      std::string clock;
      int commands = 0;  // all of them sends: nothing could be bought
      if (f.noGrants && words >> tick >> clock >> commands) {
        f.noGrantsWin = clock + ", " + std::to_string(commands) + " sends";
        f.noGrantsSeconds = tick / 20.0;
      }
      continue;
    }
    long long tick = 0;
    std::string clock;
    long long rollouts = 0, ticks = 0;
    words >> tick >> clock >> f.commands >> f.sends >> f.purchases >> rollouts >> ticks >> f.cpu;
    f.proven = won == "yes";
    f.seconds = f.proven ? tick / 20.0 : 0;
  }
  return true;
}

std::string Clock(double seconds) {
  const int s = static_cast<int>(std::lround(seconds));
  char clock[16];
  std::snprintf(clock, sizeof clock, "%d:%02d", s / 60, s % 60);
  return clock;
}

// Indexed by arm from 0, with 3 for the secret levels; the panels and the legend in main share
// this order.
constexpr std::array<std::array<double, 3>, 4> kInks = {{
    {0.85, 0.25, 0.20},  // arm 1
    {0.15, 0.45, 0.85},  // arm 2
    {0.20, 0.60, 0.25},  // arm 3
    {0.55, 0.30, 0.65},  // secret levels
}};

// Position and size are in pixels, with y growing downward. The title and axis labels are drawn
// outside this rectangle, so the layout must leave room around it. The value at the top must be
// above zero, since heights are divided by it.
struct TPanel {
  double x, y, w, h;
  double top;  // the value at the panel's top
  const char* title;
  // Few distinct values (the margin): a dot per level, the arms a little
  // apart, and a black line for the mean of the three arms at each depth.
  bool dots = false;
};

void Text(cairo_t* cr, double x, double y, const std::string& s, double size = 12) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

// One panel: value against depth on the arm, a line per arm and dots for
// the secret levels.
template <typename Value>
void Panel(cairo_t* cr, const TPanel& p, const levelgen::Campaign& campaign, const std::map<int, TFigures>& figures,
           Value value) {
  // The value callback turns a level's figures into the number to plot; a negative result means
  // there is nothing to plot.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, p.x, p.y, p.w, p.h);
  cairo_stroke(cr);
  Text(cr, p.x, p.y - 8, p.title, 14);
  auto X = [&](double depth) { return p.x + 10 + depth * (p.w - 20) / 33.0; };
  // Zero lies on the bottom edge and values above the top are clamped to the upper edge. With a
  // top of 120 and a height of 190, 90 s lands 142.5 pixels above the bottom.
  auto Y = [&](double v) { return p.y + p.h - std::min(v, p.top) * p.h / p.top; };
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, p.x, p.y + p.h * i / 4);
    cairo_line_to(cr, p.x + p.w, p.y + p.h * i / 4);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int i = 0; i <= 4; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "%g", p.top * i / 4);
    Text(cr, p.x - 38, p.y + p.h - p.h * i / 4 + 4, label, 10);
  }
  for (int depth = 0; depth <= 33; depth += 3) Text(cr, X(depth) - 4, p.y + p.h + 14, std::to_string(depth), 10);
  // Pass -1 draws the secret levels first, so the arms' lines lie over their dots.
  for (int arm = -1; arm < 3; ++arm) {
    const auto& ink = kInks[static_cast<size_t>(arm < 0 ? 3 : arm)];
    cairo_set_source_rgb(cr, ink[0], ink[1], ink[2]);
    bool drawing = false;
    for (const levelgen::LevelPlan& l : campaign) {
      const bool secret = l.hidden;
      // Slot 0 is accepted in each arm's pass, so all three lines start from the same first level.
      if (arm >= 0 ? (secret || (l.arm != arm && l.slot != 0)) : !secret) continue;
      // Slots count from 0, levels in the tables from 1. A level with no figures keeps -1 and is
      // treated like one without a value.
      const auto it = figures.find(l.slot + 1);
      double v = -1;
      if (it != figures.end()) v = value(it->second);
      const double depth = l.slot == 0 ? -0.5 : l.depth;
      if (v < 0) {
        // A missing value breaks the line: the next point starts a new stretch, so the picture
        // does not suggest a measurement in between.
        drawing = false;
        continue;
      }
      if (arm >= 0 && p.dots) {
        // Arms with equal values would cover each other, so they are moved by -6%, 0 and +6% of
        // the scale; with a top of 2 that is 0.12 down or up.
        const double shift = (arm - 1) * 0.06 * p.top;
        // Without a new sub-path, cairo would join the arc to the current point, such as the one
        // left by the last axis label.
        cairo_new_sub_path(cr);
        cairo_arc(cr, X(depth), Y(v + shift), 3, 0, 2 * M_PI);
        cairo_fill(cr);
      } else if (arm >= 0) {
        if (drawing)
          cairo_line_to(cr, X(depth), Y(v));
        else
          cairo_move_to(cr, X(depth), Y(v));
        drawing = true;
      } else {
        cairo_new_sub_path(cr);
        cairo_arc(cr, X(depth), Y(v), 4, 0, 2 * M_PI);
        cairo_fill(cr);
      }
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  if (!p.dots) return;
  // An ordered map, so the mean line runs from left to right. Levels without a value are left out
  // of both sum and count and do not pull the mean down. For the margin these are logarithms:
  // multipliers 1, 2 and 4 give 0, 1 and 2, whose mean 1 stands for x2.
  std::map<int, std::pair<double, int>> byDepth;  // depth -> sum, count
  for (const levelgen::LevelPlan& l : campaign) {
    if (l.hidden || l.slot == 0) continue;
    const auto it = figures.find(l.slot + 1);
    if (it == figures.end()) continue;
    const double v = value(it->second);
    if (v < 0) continue;
    byDepth[l.depth].first += v;
    byDepth[l.depth].second += 1;
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  bool first = true;
  for (const auto& [depth, sum] : byDepth) {
    const double mean = sum.first / sum.second;
    if (first)
      cairo_move_to(cr, X(depth), Y(mean));
    else
      cairo_line_to(cr, X(depth), Y(mean));
    first = false;
  }
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "Usage: zemtar-curve PROOFS SEEDS MARGINS RESTRICTED OUT.png OUT.md [NOGRANTS]\n");
    return 2;
  }
  const levelgen::Campaign campaign = levelgen::BuildCampaign();
  std::map<int, TFigures> figures;
  if (!ReadTable(argv[1], figures, TTable::Proofs) || !ReadTable(argv[2], figures, TTable::Seeds) ||
      !ReadTable(argv[3], figures, TTable::Margins) || !ReadTable(argv[4], figures, TTable::Restricted) ||
      (argc == 8 && !ReadTable(argv[7], figures, TTable::NoGrants)))
    return 1;
  const char* const pngPath = argv[5];
  const char* const mdPath = argv[6];

  double topSeconds = 60, topCommands = 10;
  int seedCount = 1;
  for (const auto& [level, f] : figures) {
    topSeconds = std::max(topSeconds, f.shortest);
    topCommands = std::max(topCommands, static_cast<double>(f.commands));
    seedCount = std::max({seedCount, f.seeds, f.marginRuns});
  }
  topSeconds = std::ceil(topSeconds / 60) * 60;
  topCommands = std::ceil(topCommands / 20) * 20;

  constexpr int kWidth = 900, kHeight = 1000;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const std::string seeds = std::to_string(seedCount);
  const std::string winsTitle = "won as shipped with a 4 s search, of " + seeds + " seeds; black: mean";
  const std::string marginTitle =
      "margin: log2 of the enemy-life multiplier won, mean of " + seeds + " seeds (0: only as shipped); black: mean";
  Panel(cr, {60, 40, 800, 190, topSeconds, "shortest win over the seeds (s of game time) by depth on the arm"},
        campaign, figures, [](const TFigures& f) { return f.seedsWon > 0 ? f.shortest : -1.0; });
  Panel(cr, {60, 280, 800, 190, topCommands, "commands in the proof (sends and purchases)"}, campaign, figures,
        [](const TFigures& f) { return f.proven ? static_cast<double>(f.commands) : -1.0; });
  Panel(cr, {60, 520, 800, 190, static_cast<double>(seedCount), winsTitle.c_str(), true}, campaign, figures,
        [](const TFigures& f) { return f.marginRuns > 0 ? static_cast<double>(f.winsX1) : -1.0; });
  Panel(cr, {60, 760, 800, 190, 2, marginTitle.c_str(), true}, campaign, figures,
        [](const TFigures& f) { return f.marginRuns > 0 ? f.marginLogSum / f.marginRuns : -1.0; });
  const char* names[] = {"arm 1 (and level 1)", "arm 2", "arm 3", "secret levels"};
  for (int i = 0; i < 4; ++i) {
    const auto& ink = kInks[static_cast<size_t>(i)];
    cairo_set_source_rgb(cr, ink[0], ink[1], ink[2]);
    cairo_rectangle(cr, 60 + i * 200, kHeight - 22, 14, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, 80 + i * 200, kHeight - 12, names[i], 12);
  }
  cairo_destroy(cr);
  const cairo_status_t written = cairo_surface_write_to_png(surface, pngPath);
  cairo_surface_destroy(surface);
  if (written != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "zemtar-curve: %s: %s\n", pngPath, cairo_status_to_string(written));
    return 1;
  }

  std::ostringstream md;
  // By stretch of the campaign (levels in star-map order): means over the
  // levels of the stretch.
  md << "| levels | seeds won | shortest win, mean | proof: commands, mean | of them purchases | won at 4 s x1/x2/x4 | "
        "levels by margin x1/x2/x4 | processor time, all seeds |\n"
     << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
  const std::array<std::pair<int, int>, 7> stretches = {{{1, 5}, {6, 20}, {21, 40}, {41, 60}, {61, 80}, {81, 100}, {101, 111}}};
  for (const auto& [first, last] : stretches) {
    int levels = 0, won = 0, tried = 0, runs = 0, x1 = 0, x2 = 0, x4 = 0, shortN = 0;
    std::array<int, 3> margins{};
    double shortSum = 0, commands = 0, purchases = 0, cpu = 0;
    for (int level = first; level <= last; ++level) {
      const auto it = figures.find(level);
      if (it == figures.end()) continue;
      const TFigures& f = it->second;
      ++levels;
      won += f.seedsWon;
      tried += f.seeds;
      cpu += f.seedsCpu;
      commands += f.commands;
      purchases += f.purchases;
      if (f.shortest >= 0) {
        shortSum += f.shortest;
        ++shortN;
      }
      runs += f.marginRuns;
      x1 += f.winsX1;
      x2 += f.winsX2;
      x4 += f.winsX4;
      if (f.marginRuns > 0) {
        const double m = f.marginLogSum / f.marginRuns;
        margins[m >= 1.5 ? 2 : m >= 0.5 ? 1 : 0] += 1;
      }
    }
    if (levels == 0) continue;
    md << "| " << first << "-" << last << " | " << won << " of " << tried << " | "
       << (shortN ? Clock(shortSum / shortN) : "-") << " | " << Fixed(commands / levels, 1) << " | "
       << Fixed(purchases / levels, 1) << " | " << x1 << "/" << x2 << "/" << x4 << " of " << runs << " | "
       << margins[0] << "/" << margins[1] << "/" << margins[2] << " | " << Fixed(cpu, 0) << " s |\n";
  }
  // With nothing to buy: the levels won so, and the mean times to win over
  // the levels won both ways.
  md << "\n| levels | won with nothing to buy | time to win, proof | time to win, nothing to buy | ratio |\n"
     << "|---|---:|---:|---:|---:|\n";
  for (const auto& [first, last] : stretches) {
    int levels = 0, won = 0, both = 0;
    double proof = 0, bare = 0;
    for (int level = first; level <= last; ++level) {
      const auto it = figures.find(level);
      if (it == figures.end() || it->second.noGrants < 0) continue;
      const TFigures& f = it->second;
      ++levels;
      won += f.noGrants;
      if (f.noGrants && f.proven) {
        ++both;
        proof += f.seconds;
        bare += f.noGrantsSeconds;
      }
    }
    if (levels == 0) continue;
    md << "| " << first << "-" << last << " | " << won << " of " << levels << " | ";
    if (both)
      md << Fixed(proof / both, 0) << " s | " << Fixed(bare / both, 0) << " s | " << Fixed(bare / proof, 1) << " |\n";
    else
      md << "- | - | - |\n";
  }
  md << "\n| level | arm | depth | life | proof: time to win | commands (sends + buys) | seeds won | shortest win | "
        "won at 4 s x1/x2/x4 | margin | processor time, all seeds | 2 drags, no buy | nothing to buy |\n"
     << "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|\n";
  for (const levelgen::LevelPlan& l : campaign) {
    const int level = l.slot + 1;
    const auto it = figures.find(level);
    const TFigures f = it != figures.end() ? it->second : TFigures{};
    const std::string arm = l.hidden ? "secret" : (l.arm < 0 ? "centre" : std::to_string(l.arm + 1));
    md << "| " << level << " | " << arm << " | " << l.depth << " | " << Fixed(l.field.lifeFactor, 1) << " | ";
    if (f.proven)
      md << Clock(f.seconds) << " | " << f.commands << " (" << f.sends << " + " << f.purchases << ") | ";
    else
      md << "not proven | - | ";
    md << f.seedsWon << " of " << f.seeds << " | " << (f.shortest >= 0 ? Clock(f.shortest) : "-") << " | ";
    if (f.marginRuns > 0)
      md << f.winsX1 << "/" << f.winsX2 << "/" << f.winsX4 << " | x"
         << Fixed(std::exp2(f.marginLogSum / f.marginRuns), 1) << " | ";
    else
      md << "- | - | ";
    md << Fixed(f.seedsCpu, 0) << " s | ";
    md << (f.restricted < 0 ? "-" : f.restricted ? "**won**" : "no") << " | "
       << (f.noGrants < 0 ? "-" : f.noGrants ? "won " + f.noGrantsWin : "no") << " |\n";
  }
  std::ofstream out(mdPath);
  out << md.str();
  if (!out) {
    std::fprintf(stderr, "zemtar-curve: cannot write %s\n", mdPath);
    return 1;
  }
  return 0;
}
