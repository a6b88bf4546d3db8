/*
 * Keeps one width and height for the whole process, changed only through SetSize, which raises
 * each side to at least 1 independently.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace vostrel {
namespace {

int screenWidth = 750;
int screenHeight = 1334;

}  // namespace

int Screen::width() { return screenWidth; }

int Screen::height() { return screenHeight; }

Vector2 Screen::size() { return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}; }

void Screen::SetSize(int width, int height) {
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
}

}  // namespace vostrel
