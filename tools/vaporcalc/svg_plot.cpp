#include "svg_plot.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace svg {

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

double Plot::px(double x) const {
  const double f = x_.log ? (std::log10(x) - std::log10(x_.lo)) / (std::log10(x_.hi) - std::log10(x_.lo))
                          : (x - x_.lo) / (x_.hi - x_.lo);
  return left_ + f * (w_ - left_ - right_);
}

double Plot::py(double y) const {
  const double f = y_.log ? (std::log10(y) - std::log10(y_.lo)) / (std::log10(y_.hi) - std::log10(y_.lo))
                          : (y - y_.lo) / (y_.hi - y_.lo);
  return h_ - bottom_ - f * (h_ - top_ - bottom_);
}

void Plot::line(const Line& points, const Style& style) {
  std::string piece;
  int count = 0;
  auto flush = [&] {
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
    piece += fmt::format("{:.2f},{:.2f} ", px(p.x), py(p.y));
    ++count;
  }
  flush();
}

void Plot::label(Point at, const std::string& text, const std::string& colour, double dx, double dy) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  body_ += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\" fill=\"{}\">{}</text>\n", px(at.x) + dx,
                       py(at.y) + dy, colour, escape(text));
}

void Plot::curve_label(const Line& points, const std::string& text, const std::string& colour) {
  const double x0 = left_, x1 = w_ - right_, y0 = top_, y1 = h_ - bottom_;
  std::optional<std::size_t> at;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || (x_.log && p.x <= 0) || (y_.log && p.y <= 0)) continue;
    const double x = px(p.x), y = py(p.y);
    if (x >= x0 + 20 && x <= x1 - 4 && y >= y0 + 14 && y <= y1) at = i;
  }
  if (!at || *at == 0) return;
  const Point& a = points[*at - 1];
  const Point& b = points[*at];
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
  const double angle = std::atan2(py(b.y) - py(a.y), px(b.x) - px(a.x)) * 180.0 / 3.14159265358979;
  // Keep the text upright.
  const double upright = angle > 90 ? angle - 180 : angle < -90 ? angle + 180 : angle;
  const bool forward = upright == angle;
  body_ += fmt::format(
      "<text x=\"{0:.1f}\" y=\"{1:.1f}\" font-size=\"11\" fill=\"{2}\" text-anchor=\"{3}\" "
      "transform=\"rotate({4:.1f} {0:.1f} {1:.1f}) translate(0 -4)\">{5}</text>\n",
      px(b.x), py(b.y), colour, forward ? "end" : "start", upright, escape(text));
}

void Plot::marker(Point at, const std::string& caption, const std::string& colour) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  const double x = px(at.x), y = py(at.y);
  overlay_ += fmt::format(
      "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"{}\" stroke=\"black\" stroke-width=\"1.5\"/>\n", x, y,
      colour);
  // Caption to the left of the point when the point is in the right half.
  const bool left = x > w_ / 2;
  const double width = 7.0 * static_cast<double>(caption.size()) + 12;
  const double bx = left ? x - 12 - width : x + 12;
  overlay_ += fmt::format(
      "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"22\" fill=\"white\" fill-opacity=\"0.9\" "
      "stroke=\"{}\"/>\n<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"12\" fill=\"black\">{}</text>\n",
      bx, y - 11, width, colour, bx + 6, y + 4, escape(caption));
}

void Plot::legend(const std::string& text, const Style& style) { legend_.emplace_back(text, style); }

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
  // Grid and tick numbers.
  for (double t : x_.ticks) {
    const double x = px(t);
    s += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#dddddd\"/>\n", x, y0, y1);
    s += fmt::format("<text x=\"{:.1f}\" y=\"{}\" font-size=\"12\" text-anchor=\"middle\">{:g}</text>\n", x, y1 + 18,
                     t);
  }
  for (double t : y_.ticks) {
    const double y = py(t);
    s += fmt::format("<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#dddddd\"/>\n", x0, y, x1);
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
  s += "<g clip-path=\"url(#area)\">\n" + body_ + "</g>\n";
  // Legend, top left inside the plot area.
  if (!legend_.empty()) {
    double width = 0;
    for (const auto& [text, style] : legend_) width = std::max(width, 7.0 * static_cast<double>(text.size()));
    s += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{:.1f}\" height=\"{}\" fill=\"white\" fill-opacity=\"0.9\" "
        "stroke=\"#888888\"/>\n",
        x0 + 10, y0 + 10, width + 50, 18.0 * static_cast<double>(legend_.size()) + 8);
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
