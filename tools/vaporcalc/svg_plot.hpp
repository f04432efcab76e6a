// A small SVG line chart: two axes (linear or logarithmic), major and minor
// grid, polylines, labels along curves placed so that they overlap neither
// each other nor the legend and markers, labelled markers and a legend.
// Enough for the two diagrams of the host; the curves are clipped to the
// plot area.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace svg {

struct Point {
  double x;
  double y;
};
using Line = std::vector<Point>;

struct Axis {
  double lo;
  double hi;
  bool log = false;
  std::string label;
  std::vector<double> ticks;        // grid lines with numbers
  std::vector<double> minor = {};   // finer grid lines without numbers
};

struct Style {
  std::string colour = "#1f4e79";
  double width = 1.2;
  std::string dash;  // e.g. "4 3"
};

class Plot {
 public:
  Plot(std::string title, Axis x, Axis y, double width = 1100, double height = 780);

  bool inside(Point p) const;  // within the frame

  // A curve; points that are not finite break it into pieces.
  void line(const Line& points, const Style& style);
  // A label along a curve, turned with it and set beside it. `at` is the
  // preferred place as a fraction of the curve's length inside the frame;
  // other places are tried until the label overlaps no other label, the
  // legend or a marker, and, where there is such a place, no curve. A label
  // that fits nowhere is left out.
  void curve_label(const Line& points, const std::string& text, const std::string& colour, double at = 0.8);
  // A label at the end of a curve (its last point inside the frame), moved
  // up or down until it overlaps nothing (no curve either, where it can).
  void end_label(const Line& points, const std::string& text, const std::string& colour);
  // A marked point with a caption box.
  void marker(Point at, const std::string& caption, const std::string& colour);
  // A small marked point with a short text beside it.
  void point(Point at, const std::string& text, const std::string& colour);
  void legend(const std::string& text, const Style& style);

  std::string str() const;

 private:
  struct Box {  // a rotated rectangle in pixels
    double cx, cy, half_w, half_h, angle;  // angle in radians
  };
  struct Label {
    std::string text, colour;
    Box box;
  };
  struct Request {
    Line pixels;  // the curve in pixels, inside the frame
    std::string text, colour;
    double at;
    bool end;
  };

  double px(double x) const;
  double py(double y) const;
  Line visible_pixels(const Line& points) const;
  bool fits(const Box& b, const std::vector<Box>& taken) const;
  bool crosses_a_curve(const Box& b) const;
  std::vector<Box> obstacles() const;
  Box legend_box() const;

  std::string title_;
  Axis x_, y_;
  double w_, h_;
  double left_ = 80, right_ = 30, top_ = 50, bottom_ = 60;
  std::string body_;
  std::string overlay_;
  std::vector<Box> marks_;
  std::vector<std::pair<Point, Point>> segments_;  // every curve, in pixels
  std::vector<Request> requests_;
  std::vector<std::pair<std::string, Style>> legend_;
};

// XML text escaping for captions.
std::string escape(const std::string& text);

}  // namespace svg
