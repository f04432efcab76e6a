/*
 * Builds a chart as SVG text from curves, labels, marked points and a legend. Drawing calls
 * convert data to pixels at once: curves go to body_ and segments_, marked points to overlay_ and
 * marks_. Curve labels are merely queued in requests_. str() then writes the parts from back to
 * front and places the queued labels where they avoid the marks, the legend and each other, and if
 * possible the curves. Since placement waits until str(), a label also avoids curves and points
 * added after it, while the order of the label requests sets their priority.
 */
#include "svg_plot.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace svg {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Shared by the drawing in halo_text() and the boxes reserved in point() and str(), so that both
// change together.
constexpr double kLabelFont = 11;

// The width of a text in pixels: DejaVu Sans averages about 0.6 em per
// character; counted in code points, not bytes.
double text_width(const std::string& text, double font) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "°C" has three bytes but
  // counts as 2, which gives 13.2 pixels at font size 11.
  std::size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return 0.6 * font * static_cast<double>(chars);
}

// A label on a white ground a little larger than its text, so that no curve
// or grid line runs through it, then the text with a white halo. (x, y) is
// the text's anchor point; the ground is laid from the anchor by the width.
std::string halo_text(double x, double y, double angle_deg, const std::string& anchor, const std::string& colour,
                      const std::string& text) {
  // Narrower than the width the placement reserves (0.6 em a character),
  // which is generous for digits and lower case.
  const double width = text_width(text, kLabelFont) * 0.92 + 4, height = kLabelFont * 1.2;
  // The ground reaches 2 pixels past the anchored side. Ten characters give 66 * 0.92 + 4 = 64.72
  // pixels, so with "start" it runs from x - 2 to x + 62.72.
  const double left = anchor == "start" ? x - 2 : anchor == "end" ? x - width + 2 : x - width / 2;
  // Ground and text turn about the same point (x, y), the anchor, and so stay on top of each other
  // at every angle.
  const std::string rotation =
      angle_deg == 0 ? std::string() : fmt::format(" transform=\"rotate({:.1f} {:.1f} {:.1f})\"", angle_deg, x, y);
  // The 0.35em shift puts the middle of the letters, not their baseline, at y, to match the ground
  // centred there. paint-order draws the white stroke beneath the fill, which keeps the letters at
  // full weight.
  return fmt::format(
      "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"white\" fill-opacity=\"0.85\"{}/>\n",
      left, y - height / 2, width, height, rotation) + fmt::format(
      "<text x=\"{0:.1f}\" y=\"{1:.1f}\" dy=\"0.35em\" font-size=\"{2}\" fill=\"{3}\" text-anchor=\"{4}\" "
      "stroke=\"white\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"{5}>{6}</text>\n",
      x, y, kLabelFont, colour, anchor,
      angle_deg == 0 ? std::string() : fmt::format(" transform=\"rotate({:.1f} {:.1f} {:.1f})\"", angle_deg, x, y),
      escape(text));
}

}  // namespace

// Works byte by byte: the bytes of a multi-byte UTF-8 character are never equal to one of the four
// ASCII characters replaced, so they pass through unchanged.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

Plot::Plot(std::string title, Axis x, Axis y, double width, double height)
    : title_(std::move(title)), x_(std::move(x)), y_(std::move(y)), w_(width), h_(height) {}

// Maps a data value linearly, or by its logarithm, onto the plot width: on a log axis from 1 to
// 100 the value 10 gives f = 0.5. Nothing is clamped, so values beyond the axis land outside the
// frame. The limits must differ, and on a log axis be positive.
double Plot::px(double x) const {
  const double f = x_.log ? (std::log10(x) - std::log10(x_.lo)) / (std::log10(x_.hi) - std::log10(x_.lo))
                          : (x - x_.lo) / (x_.hi - x_.lo);
  return left_ + f * (w_ - left_ - right_);
}

// SVG counts y downward, so the fraction is taken off the bottom edge: lo lands at h_ - bottom_
// and hi at top_.
double Plot::py(double y) const {
  const double f = y_.log ? (std::log10(y) - std::log10(y_.lo)) / (std::log10(y_.hi) - std::log10(y_.lo))
                          : (y - y_.lo) / (y_.hi - y_.lo);
  return h_ - bottom_ - f * (h_ - top_ - bottom_);
}

// Tests data values, not pixels. The limits themselves count as inside, and min and max allow an
// axis that runs from high to low.
bool Plot::inside(Point p) const {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= std::min(x_.lo, x_.hi) &&
         p.x <= std::max(x_.lo, x_.hi) && p.y >= std::min(y_.lo, y_.hi) && p.y <= std::max(y_.lo, y_.hi);
}

// Splits the curve at points that cannot be drawn, so a gap in the data stays a gap. Points
// outside the frame are kept: the curve then runs up to the frame, where the clip path in str()
// cuts it.
void Plot::line(const Line& points, const Style& style) {
  std::string piece;
  int count = 0;
  Point last{0, 0};
  auto flush = [&] {
    // A run of a single point has no line to draw and is dropped.
    if (count >= 2)
      body_ += fmt::format(
          "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"{}\"{} points=\"{}\"/>\n", style.colour,
          style.width, style.dash.empty() ? "" : fmt::format(" stroke-dasharray=\"{}\"", style.dash), piece);
    piece.clear();
    count = 0;
  };
  for (const Point& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || (x_.log && p.x <= 0) || (y_.log && p.y <= 0)) {
      flush();
      continue;
    }
    const Point q{px(p.x), py(p.y)};
    // The count is 0 after a gap, which keeps a segment from bridging it; last still holds the
    // point before the gap then.
    if (count > 0) segments_.emplace_back(last, q);
    last = q;
    piece += fmt::format("{:.2f},{:.2f} ", q.x, q.y);
    ++count;
  }
  flush();
}

// The longest run of the curve inside the frame, in pixels.
Line Plot::visible_pixels(const Line& points) const {
  Line best, run;
  // Starting below zero lets the first run closed be taken even at length 0. The strict comparison
  // then keeps the earlier of two equally long runs.
  double best_len = -1, len = 0;
  auto close = [&] {
    if (len > best_len) {
      best_len = len;
      best = run;
    }
    run.clear();
    len = 0;
  };
  for (const Point& p : points) {
    if (!inside(p) || (x_.log && p.x <= 0) || (y_.log && p.y <= 0)) {
      close();
      continue;
    }
    const Point q{px(p.x), py(p.y)};
    if (!run.empty()) len += std::hypot(q.x - run.back().x, q.y - run.back().y);
    run.push_back(q);
  }
  // The last run has no unusable point after it to close it.
  close();
  return best;
}

// The place at is a fraction of the visible length, 0 at its start and 1 at its end; str() tries
// it first and moves away from it if it is taken.
void Plot::curve_label(const Line& points, const std::string& text, const std::string& colour, double at) {
  requests_.push_back({visible_pixels(points), text, colour, at, false});
}

// The flag true makes str() set the text level beside the last visible point instead of along the
// curve.
void Plot::end_label(const Line& points, const std::string& text, const std::string& colour) {
  requests_.push_back({visible_pixels(points), text, colour, 1.0, true});
}

// Unlike point(), this does not test the frame: a finite position outside the axes is still drawn,
// as overlay_ is not clipped.
void Plot::marker(Point at, const std::string& caption, const std::string& colour) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  const double x = px(at.x), y = py(at.y);
  overlay_ += fmt::format(
      "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"{}\" stroke=\"black\" stroke-width=\"1.5\"/>\n", x, y,
      colour);
  // Caption to the left of the point when the point is in the right half.
  const bool left = x > w_ / 2;
  // Six pixels of margin on both sides of the text, which therefore starts at bx + 6.
  const double width = text_width(caption, 12) + 12;
  const double bx = left ? x - 12 - width : x + 12;
  overlay_ += fmt::format(
      "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"22\" fill=\"white\" fill-opacity=\"0.9\" "
      "stroke=\"{}\"/>\n<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"12\" fill=\"black\">{}</text>\n",
      bx, y - 11, width, colour, bx + 6, y + 4, escape(caption));
  // Boxes hold a centre and half sizes. Both are a little larger than what is drawn, for instance
  // 13 against half of the caption's 22 pixels, so that labels keep a small distance.
  marks_.push_back({x, y, 8, 8, 0});
  marks_.push_back({bx + width / 2, y, width / 2 + 2, 13, 0});
}

void Plot::point(Point at, const std::string& text, const std::string& colour) {
  if (!inside(at)) return;
  const double x = px(at.x), y = py(at.y);
  overlay_ += fmt::format(
      "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"{}\" stroke=\"white\" stroke-width=\"1\"/>\n", x, y, colour);
  const double width = text_width(text, kLabelFont);
  // Beside the point, to the side with room in the frame.
  const bool left = x + 8 + width > w_ - right_;
  overlay_ += halo_text(left ? x - 8 : x + 8, y - 10, 0, left ? "end" : "start", colour, text);
  marks_.push_back({x, y, 6, 6, 0});
  // The text is anchored at its near end, so the centre of its box lies half a width further out,
  // on the same side and 10 pixels above the point.
  marks_.push_back({left ? x - 8 - width / 2 : x + 8 + width / 2, y - 10, width / 2 + 2, 8, 0});
}

void Plot::legend(const std::string& text, const Style& style) { legend_.emplace_back(text, style); }

Plot::Box Plot::legend_box() const {
  double width = 0;
  for (const auto& [text, style] : legend_) width = std::max(width, text_width(text, 12));
  // The line sample and margins take 50 pixels: the text starts 44 pixels into the box, which
  // leaves 6 at the right. Three entries give a height of 3 * 18 + 8 = 62. The spacing must agree
  // with the drawing at the end of str().
  const double w = width + 50, h = 18.0 * static_cast<double>(legend_.size()) + 8;
  return {left_ + 10 + w / 2, top_ + 10 + h / 2, w / 2, h / 2, 0};
}

std::vector<Plot::Box> Plot::obstacles() const {
  std::vector<Box> o = marks_;
  if (!legend_.empty()) o.push_back(legend_box());
  return o;
}

// Inside the frame and apart from every box taken (separating axes of two
// rotated rectangles).
bool Plot::fits(const Box& b, const std::vector<Box>& taken) const {
  // Corners of a box turned about its centre. With y pointing down a positive angle turns
  // clockwise on the screen, as rotate() does in SVG.
  auto corners = [](const Box& r) {
    const double c = std::cos(r.angle), s = std::sin(r.angle);
    std::array<Point, 4> p{};
    const double sx[] = {-1, 1, 1, -1}, sy[] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i)
      p[i] = {r.cx + sx[i] * r.half_w * c - sy[i] * r.half_h * s, r.cy + sx[i] * r.half_w * s + sy[i] * r.half_h * c};
    return p;
  };
  const auto mine = corners(b);
  for (const Point& p : mine)
    if (p.x < left_ + 2 || p.x > w_ - right_ - 2 || p.y < top_ + 2 || p.y > h_ - bottom_ - 2) return false;
  for (const Box& t : taken) {
    const auto theirs = corners(t);
    bool separated = false;
    // Two rectangles are apart exactly if their projections leave a gap on one of their side
    // directions, so the two directions of both boxes are enough to try.
    for (const Box* r : {&b, &t}) {
      for (double a : {r->angle, r->angle + kPi / 2}) {
        const double ax = std::cos(a), ay = std::sin(a);
        double lo1 = 1e300, hi1 = -1e300, lo2 = 1e300, hi2 = -1e300;
        for (const Point& p : mine) {
          lo1 = std::min(lo1, p.x * ax + p.y * ay);
          hi1 = std::max(hi1, p.x * ax + p.y * ay);
        }
        for (const Point& p : theirs) {
          lo2 = std::min(lo2, p.x * ax + p.y * ay);
          hi2 = std::max(hi2, p.x * ax + p.y * ay);
        }
        // Strict comparison: boxes that just touch count as overlapping.
        if (hi1 < lo2 || hi2 < lo1) separated = true;
      }
    }
    if (!separated) return false;
  }
  return true;
}

// Whether a curve runs through the box: each segment clipped to the box in
// the box's own axes.
bool Plot::crosses_a_curve(const Box& b) const {
  const double c = std::cos(b.angle), s = std::sin(b.angle);
  // Half the diagonal, the farthest a corner can lie from the centre at any angle. It allows a
  // cheap rejection of distant segments before the exact test.
  const double reach = std::hypot(b.half_w, b.half_h);
  for (const auto& [p, q] : segments_) {
    if (std::max(p.x, q.x) < b.cx - reach || std::min(p.x, q.x) > b.cx + reach ||
        std::max(p.y, q.y) < b.cy - reach || std::min(p.y, q.y) > b.cy + reach)
      continue;
    // Into the box's axes.
    const double x0 = (p.x - b.cx) * c + (p.y - b.cy) * s, y0 = -(p.x - b.cx) * s + (p.y - b.cy) * c;
    const double x1 = (q.x - b.cx) * c + (q.y - b.cy) * s, y1 = -(q.x - b.cx) * s + (q.y - b.cy) * c;
    // The part of the segment from t0 to t1 is what remains inside after clipping at the four
    // sides.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    bool outside = false;
    // Each pair states one side as d * t <= e. For a level segment from x0 = -20 to x1 = 20 and
    // half_w = 10, the left side gives t0 = -10 / -40 = 0.25 and the right side t1 = 30 / 40 =
    // 0.75, so it crosses.
    for (const auto& [d, e] : {std::pair{-dx, x0 + b.half_w}, std::pair{dx, b.half_w - x0},
                               std::pair{-dy, y0 + b.half_h}, std::pair{dy, b.half_h - y0}}) {
      // Parallel to this side: there is no crossing to compute, and a negative e means the whole
      // segment lies beyond it.
      if (d == 0) {
        if (e < 0) outside = true;
      } else {
        const double t = e / d;
        if (d < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
      }
    }
    if (!outside && t0 <= t1) return true;
  }
  return false;
}

// SVG paints later elements over earlier ones, so the order here is the stacking: grid, curves,
// labels, legend, then marked points. The members stay unchanged, and a repeated call gives the
// same text.
std::string Plot::str() const {
  const double x0 = left_, x1 = w_ - right_, y0 = top_, y1 = h_ - bottom_;
  std::string s = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<defs><clipPath id=\"area\"><rect x=\"{2}\" y=\"{3}\" width=\"{4}\" height=\"{5}\"/></clipPath></defs>\n"
      "<text x=\"{6}\" y=\"28\" font-size=\"17\" text-anchor=\"middle\" font-weight=\"bold\">{7}</text>\n",
      w_, h_, x0, y0, x1 - x0, y1 - y0, w_ / 2, escape(title_));
  // Grid: minor lines first, major lines with numbers over them.
  for (double t : x_.minor)
    s += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#efefef\"/>\n", px(t), y0, y1);
  for (double t : y_.minor)
    s += fmt::format("<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#efefef\"/>\n", x0, py(t), x1);
  for (double t : x_.ticks) {
    const double x = px(t);
    s += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#c8c8c8\"/>\n", x, y0, y1);
    s += fmt::format("<text x=\"{:.1f}\" y=\"{}\" font-size=\"12\" text-anchor=\"middle\">{:g}</text>\n", x, y1 + 18,
                     t);
  }
  for (double t : y_.ticks) {
    const double y = py(t);
    s += fmt::format("<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#c8c8c8\"/>\n", x0, y, x1);
    s += fmt::format("<text x=\"{}\" y=\"{:.1f}\" font-size=\"12\" text-anchor=\"end\">{:g}</text>\n", x0 - 6, y + 4,
                     t);
  }
  s += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"black\"/>\n", x0, y0,
                   x1 - x0, y1 - y0);
  s += fmt::format("<text x=\"{:.1f}\" y=\"{}\" font-size=\"14\" text-anchor=\"middle\">{}</text>\n", (x0 + x1) / 2,
                   h_ - 16, escape(x_.label));
  s += fmt::format(
      "<text x=\"22\" y=\"{0:.1f}\" font-size=\"14\" text-anchor=\"middle\" transform=\"rotate(-90 22 {0:.1f})\">{1}"
      "</text>\n",
      (y0 + y1) / 2, escape(y_.label));
  // The clip path covers the curves alone; axis numbers and captions have to show outside the plot
  // area.
  s += "<g clip-path=\"url(#area)\">\n" + body_ + "</g>\n";

  // Labels, in the order asked for, each where it overlaps nothing placed.
  std::vector<Box> taken = obstacles();
  // A label that finds no free place is left out without notice, so the important ones should be
  // requested first.
  for (const Request& r : requests_) {
    if (r.pixels.size() < 2) continue;
    const double width = text_width(r.text, kLabelFont) + 4, half_h = kLabelFont * 0.6;
    if (r.end) {
      const Point e = r.pixels.back();
      bool placed = false;
      // The second round gives up the distance to curves but still keeps to the frame and clear of
      // the boxes taken.
      for (bool clear_of_curves : {true, false})
        for (int k = 0; k <= 20 && !placed; ++k) {
          // Integer division makes the offsets 0, -7, 7, -14, 14 and so on up to 70 pixels either
          // way, the nearest first.
          const double dy = (k % 2 == 0 ? 1 : -1) * 7.0 * ((k + 1) / 2);
          for (bool right : {true, false}) {
            const double cx = right ? e.x + 5 + width / 2 : e.x - 5 - width / 2;
            const Box b{cx, e.y + dy, width / 2, half_h, 0};
            // The test of placed is needed here too, or the left side would be drawn after the
            // right one succeeded.
            if (placed || !fits(b, taken) || (clear_of_curves && crosses_a_curve(b))) continue;
            s += halo_text(right ? e.x + 5 : e.x - 5, e.y + dy, 0, right ? "start" : "end", r.colour, r.text);
            taken.push_back(b);
            placed = true;
          }
        }
      continue;
    }
    // Running length of the curve up to each point, which lets places be given as distances along
    // it.
    std::vector<double> arc{0};
    for (std::size_t i = 1; i < r.pixels.size(); ++i)
      arc.push_back(arc.back() + std::hypot(r.pixels[i].x - r.pixels[i - 1].x, r.pixels[i].y - r.pixels[i - 1].y));
    const double length = arc.back();
    // Besides leaving out a label longer than its curve, this keeps the limits of the clamp
    // further down in order.
    if (length < width) continue;
    // Finds the segment holding distance d and interpolates: with lengths 0, 10, 30 and d = 15 it
    // is the second segment at f = 5 / 20 = 0.25. The index is held to 1 or more for the access to
    // i - 1, and to the last point for d equal to the full length.
    auto at = [&](double d) {
      const std::size_t i = static_cast<std::size_t>(
          std::clamp<std::ptrdiff_t>(std::upper_bound(arc.begin(), arc.end(), d) - arc.begin(), 1,
                                     static_cast<std::ptrdiff_t>(arc.size() - 1)));
      // Repeated points make a segment of length zero, which must not be divided by.
      const double f = arc[i] > arc[i - 1] ? (d - arc[i - 1]) / (arc[i] - arc[i - 1]) : 0.0;
      return Point{r.pixels[i - 1].x + f * (r.pixels[i].x - r.pixels[i - 1].x),
                   r.pixels[i - 1].y + f * (r.pixels[i].y - r.pixels[i - 1].y)};
    };
    // Places from the preferred one outward, in steps of a fortieth; clear
    // of every curve if there is such a place.
    bool placed = false;
    for (int pass = 0; pass < 2 && !placed; ++pass)
    for (int k = 0; k <= 80 && !placed; ++k) {
      // From 0.5 this tries 0.5, 0.4875, 0.5125, 0.475 and so on, up to half the curve length to
      // either side.
      const double f = r.at + (k % 2 == 0 ? 1 : -1) * 0.0125 * ((k + 1) / 2);
      if (f < 0 || f > 1) continue;
      // Keeps both ends of the text on the curve, so that the slope below is taken over its full
      // width.
      const double c = std::clamp(f * length, width / 2, length - width / 2);
      const Point a = at(c - width / 2), b = at(c + width / 2), m = at(c);
      double angle = std::atan2(b.y - a.y, b.x - a.x);
      // Half a turn keeps the text from standing on its head: 135 degrees becomes -45.
      if (angle > kPi / 2) angle -= kPi;
      if (angle < -kPi / 2) angle += kPi;
      // Just above the curve, so that the curve does not strike through it.
      const double nx = std::sin(angle), ny = -std::cos(angle);
      const Box box{m.x + nx * (half_h + 2), m.y + ny * (half_h + 2), width / 2, half_h, angle};
      if (!fits(box, taken) || (pass == 0 && crosses_a_curve(box))) continue;
      s += halo_text(box.cx, box.cy, angle * 180 / kPi, "middle", r.colour, r.text);
      taken.push_back(box);
      placed = true;
    }
  }

  // Legend, top left inside the plot area.
  if (!legend_.empty()) {
    // The same box was reserved by obstacles(), so the labels already placed lie clear of it.
    const Box b = legend_box();
    s += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"white\" fill-opacity=\"0.92\" "
        "stroke=\"#888888\"/>\n",
        b.cx - b.half_w, b.cy - b.half_h, 2 * b.half_w, 2 * b.half_h);
    // First baseline, 16 pixels below the top of the box; the step of 18 per entry is the one
    // legend_box() counts with.
    double y = y0 + 26;
    for (const auto& [text, style] : legend_) {
      s += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"{}\"{}/>\n",
                       x0 + 18, y - 4, x0 + 48, y - 4, style.colour, style.width + 0.8,
                       style.dash.empty() ? "" : fmt::format(" stroke-dasharray=\"{}\"", style.dash));
      s += fmt::format("<text x=\"{}\" y=\"{:.1f}\" font-size=\"12\">{}</text>\n", x0 + 54, y, escape(text));
      y += 18;
    }
  }
  s += overlay_;
  s += "</svg>\n";
  return s;
}

}  // namespace svg
