// A small SVG line chart: two axes (linear or logarithmic), grid, polylines,
// labelled markers and a legend. Enough for the two diagrams of the host; the
// curves are clipped to the plot area.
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
  std::vector<double> ticks;  // where to draw grid lines and numbers
};

struct Style {
  std::string colour = "#1f4e79";
  double width = 1.2;
  std::string dash;  // e.g. "4 3"
};

class Plot {
 public:
  Plot(std::string title, Axis x, Axis y, double width = 900, double height = 640);

  // A curve; points that are not finite break it into pieces.
  void line(const Line& points, const Style& style);
  // A text at a data point (for curve labels).
  void label(Point at, const std::string& text, const std::string& colour, double dx = 4, double dy = -4);
  // A label along a curve, at its last point that lies inside the frame,
  // turned with the curve and set just above it.
  void curve_label(const Line& points, const std::string& text, const std::string& colour);
  // A marked point with a caption box.
  void marker(Point at, const std::string& caption, const std::string& colour);
  void legend(const std::string& text, const Style& style);

  std::string str() const;

 private:
  double px(double x) const;
  double py(double y) const;

  std::string title_;
  Axis x_, y_;
  double w_, h_;
  double left_ = 80, right_ = 30, top_ = 50, bottom_ = 60;
  std::string body_;
  std::string overlay_;
  std::vector<std::pair<std::string, Style>> legend_;
};

// XML text escaping for captions.
std::string escape(const std::string& text);

}  // namespace svg
