/*
 * Draws the five stages as boxes in three rows, building each text line whole before writing it.
 * CYCLE picks the order of the rows from the orientation, Row lays out the seven lines of a row
 * and Line joins one slice of each box. Both layouts run clockwise from stage 0 on the left.
 */
#include "report/wheel.h"

#include <initializer_list>
#include <string>

#include "text/text.h"

namespace horoscope {

namespace {

// Must stay above the BOX_ strings, which copy it: constants of one file are initialised in the
// order they are defined.
const std::string kRule(12, '\xC4');
const std::string BOX_TOP = "\xDA" + kRule + "\xBF";
const std::string BOX_MID = "\xC3" + kRule + "\xB4";
const std::string BOX_BUM = "\xC0" + kRule + "\xD9";
const std::string VBAR = "\xB3";
const std::string PAD(12, ' ');

// The line prefix and the gap between the boxes of each kind of row.
struct RowKind {
  const char* prefix;
  const char* gap;
};
// With tab stops every 8 columns the rows start at columns 13, 6 and 21, which puts their middles
// within one column of each other. The newline leads, so a finished row leaves its last line open.
constexpr RowKind kNarrowPair{"\n\t     ", " "};
constexpr RowKind kWidePair{"\n      ", "              "};
constexpr RowKind kSingle{"\n\t\t     ", ""};

template <typename Ages>
class Drawer {
 public:
  Drawer(OutputStream& out, const Ages& ages) : out_(out), ages_(ages) {}

  // The seven lines of a row of boxes, one box per stage, left to right.
  void Row(const RowKind& kind, std::initializer_list<int> stages) {
    Line(kind, stages, [](int) { return BOX_TOP; });
    Line(kind, stages,
         [this](int s) { return VBAR + STRCENTRE(12, ELEMENT_NAME[ages_[s][0]]) + VBAR; });
    Line(kind, stages, [](int) { return BOX_MID; });
    Line(kind, stages, [this](int s) {
      const std::string figure = std::to_string(ages_[s][1]);
      // Five spaces, the figure and the rest of PAD fill 12 columns: for "3", 6 is dropped from
      // PAD and 5 + 1 + 6 = 12. The cap matters because substr throws when the start lies past the
      // end.
      const size_t PADDING = figure.size() + 5;
      return VBAR + "     " + figure + PAD.substr(PADDING < PAD.size() ? PADDING : PAD.size()) +
             VBAR;
    });
    Line(kind, stages, [](int) { return BOX_MID; });
    Line(kind, stages,
         [this](int s) { return VBAR + STRCENTRE(12, SPHERE_NAME[ages_[s][2]]) + VBAR; });
    Line(kind, stages, [](int) { return BOX_BUM; });
  }

 private:
  template <typename Cell>
  void Line(const RowKind& kind, std::initializer_list<int> stages, Cell cell) {
    std::string line = kind.prefix;
    bool first = true;
    for (int s : stages) {
      if (!first) line += kind.gap;
      line += cell(s);
      first = false;
    }
    out_.Write(line);
  }

  OutputStream& out_;
  const Ages& ages_;
};

}  // namespace

void CYCLE(OutputStream& OUTFILE, const ChartRecord& chart,
           const decltype(ChartRecord::AGES)& AGE) {
  Drawer draw(OUTFILE, AGE);
  if (chart.MATRIC_OFFSET == 0) {
    draw.Row(kSingle, {2});
    draw.Row(kWidePair, {1, 3});
    OUTFILE.Write("\n");
    draw.Row(kNarrowPair, {0, 4});
    OUTFILE.Write("\n\n\n");
  } else {
    OUTFILE.Write("\n");
    draw.Row(kNarrowPair, {1, 2});
    OUTFILE.Write("\n\n");
    draw.Row(kWidePair, {0, 3});
    draw.Row(kSingle, {4});
    OUTFILE.Write("\n");
  }
}

}  // namespace horoscope
