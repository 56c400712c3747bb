#pragma once
// The eye of the two blind-spot lessons: a cross-section of the eye looking up at a line of objects, the
// ray from an object through the lens to the retina, the animation that sweeps an object along the line and
// shows where its image falls on the blind spot, and the small keyboard menu both lessons ask with.
#include <span>
#include <string_view>

namespace orris::toolkit {

// The eye's centre; the retina is the circle of radius 69 about it. Rays pass the lens at the nodal point,
// 55 px above the centre, and come from the object line y = 50, from x = 270 to 630.
inline constexpr int kEyeX = 450, kEyeY = 300;

// The eyeball with its gap for the optic nerve, the nerve, and the labels in the current text colour.
void EYEDRAW();
// The cornea and the lens; drawn again whenever a ray has crossed them.
void KAKUMAKU();
// Where the ray from the object at offset X (from x = 450, X ≠ 0) meets the retina: its x offset from the
// eye's centre. The meeting point is (450 + u, 245 − 195·u/X).
double PLOTX(double X);

// The nine lines on what the blind spot is, at column 4 from `firstRow` on, left of the eye and its rays.
void blindSpotExplanation(int firstRow);

// How long the animation holds: every object position and every image on the blind spot (the measurement
// lesson), or a brisker sweep that does not stop at the blind spot (the filling-in lesson).
enum class RayPace { Held, Brisk };

// Draws the eye and sweeps an object to and fro along the object line, a fan of rays building up, the rays
// whose image falls on the blind spot in their own colour with a beep and a note; then shows the whole range
// of objects the eye cannot see. Returns when Enter is pressed, leaving the screen as it is; ESC ends the
// program; other keys are dropped.
void blindSpotRays(RayPace pace);

// What the menu does with itself once a choice is made; ESC always removes it.
enum class MenuAfter { Keep, Remove };

// A menu of MNU[1…] with the title MNU[0]: items at column MX from row MY + 1, the title a column further left
// on row MY − 1. ↑/↓ move the highlight (round from the last item to the first and back). Returns the item
// chosen with Enter (1…), or 0 after ESC.
int MENUUD1(int MX, int MY, std::span<const std::string_view> MNU, MenuAfter CR);

// The eye under test: RL 1 right, −1 left, 0 none (the learner backed out); RL1 names its side, RL2 the
// other side, for the texts.
struct EyeChoice {
    int RL = 0;
    std::string_view RL1, RL2;
};
// Asks "右眼か左眼か" with MENUUD1 at column 25, row 5, the menu removed afterwards.
EyeChoice chooseEye();

// Reads keys until space; ESC clears the screen and ends the program; other keys are dropped.
void spaceOrEnd();

}  // namespace orris::toolkit
