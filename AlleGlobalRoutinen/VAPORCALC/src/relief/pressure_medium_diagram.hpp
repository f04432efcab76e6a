// The digitised pressure-medium diagram: the coefficient over pressure for
// saturated steam and for superheated steam at the grid temperatures, in
// mm2 bar h/kg, as read from the diagram (two decimals). The tests compare
// it with the coefficient formed from the outflow function and check its
// smoothness along every row and column.
#pragma once

#include <array>
#include <cstddef>

namespace vaporcalc::relief {

inline constexpr std::size_t kPressures = 16;
inline constexpr std::size_t kSaturationPoints = 12;
inline constexpr std::size_t kTemperatures = 12;

// Pressure grid, bar.
inline constexpr std::array<float, kPressures> kDiagramP = {
    1.2f,  2.0f,   5.0f,   10.0f,  20.0f,  30.0f,  50.0f,  80.0f,
    100.0f, 150.0f, 200.0f, 220.0f, 250.0f, 300.0f, 350.0f, 400.0f};

// The diagram's saturation temperatures at the first twelve pressures, degC.
inline constexpr std::array<float, kSaturationPoints> kDiagramTs = {
    104.81f, 120.23f, 151.84f, 179.88f, 212.37f, 233.84f,
    263.91f, 294.97f, 310.96f, 342.13f, 365.7f,  373.69f};

// Saturated-steam curve over the pressure grid.
inline constexpr std::array<float, kPressures> kDiagramXs = {
    1.84f, 1.84f, 1.90f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f,
    1.93f, 1.86f, 1.72f, 1.52f, 0.0f,  0.0f,  0.0f,  0.0f};

// Temperature grid of the superheated-steam curves, degC.
inline constexpr std::array<float, kTemperatures> kDiagramTt = {
    119.9f, 120.0f, 200.0f, 250.0f, 300.0f, 350.0f,
    400.0f, 450.0f, 500.0f, 550.0f, 600.0f, 650.0f};

// Superheated-steam curves: one row per temperature of kDiagramTt, one
// column per pressure of kDiagramP. A zero stands where the diagram has no
// value; it takes part in the interpolation like any other value.
using DiagramRow = std::array<float, kPressures>;
inline constexpr std::array<DiagramRow, kTemperatures> kDiagramXt = {{
    {1.84f, 1.84f, 1.90f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.84f, 1.84f, 1.90f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.93f, 1.93f, 1.92f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.04f, 2.04f, 2.03f, 2.01f, 1.98f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.14f, 2.14f, 2.13f, 2.12f, 2.10f, 2.07f, 2.00f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.23f, 2.23f, 2.22f, 2.21f, 2.20f, 2.18f, 2.13f, 2.06f, 2.00f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.32f, 2.32f, 2.32f, 2.31f, 2.30f, 2.29f, 2.25f, 2.19f, 2.15f, 2.04f, 1.90f, 1.83f, 1.69f, 0.0f, 0.0f, 0.0f},
    {2.41f, 2.41f, 2.41f, 2.40f, 2.39f, 2.38f, 2.35f, 2.30f, 2.27f, 2.18f, 2.08f, 2.05f, 1.98f, 1.86f, 1.68f, 1.47f},
    {2.50f, 2.50f, 2.50f, 2.50f, 2.49f, 2.48f, 2.46f, 2.42f, 2.39f, 2.33f, 2.26f, 2.23f, 2.17f, 2.09f, 1.98f, 1.88f},
    {2.59f, 2.59f, 2.59f, 2.58f, 2.57f, 2.56f, 2.54f, 2.52f, 2.49f, 2.44f, 2.38f, 2.35f, 2.32f, 2.26f, 2.20f, 2.15f},
    {2.67f, 2.67f, 2.67f, 2.66f, 2.65f, 2.65f, 2.63f, 2.61f, 2.59f, 2.55f, 2.50f, 2.49f, 2.46f, 2.41f, 2.37f, 2.33f},
    {2.75f, 2.75f, 2.75f, 2.75f, 2.74f, 2.74f, 2.73f, 2.70f, 2.68f, 2.65f, 2.61f, 2.60f, 2.58f, 2.54f, 2.51f, 2.48f},
}};

}  // namespace vaporcalc::relief
