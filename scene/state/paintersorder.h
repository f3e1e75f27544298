#pragma once

#include "qvvisualwindow.h"

#include <QVector>

#include <algorithm>

// Painter's order: the farthest sprite first, so that each square is blended
// over what lies behind it. Every square faces the viewer, so where two
// overlap the one deeper along the line of sight is the one behind, whatever
// their distances from the eye. From one frame to the next the order barely
// changes: an insertion sort moves only the few sprites that overtook
// another or started again far away, and sprites at one depth keep their
// order, so they do not flicker.
inline void sortFarthestFirst(QVector<QvVisualWindow> &sprites)
{
    const auto farther = [](const QvVisualWindow &a, const QvVisualWindow &b) {
        return a.position().z() < b.position().z();
    };
    // Asked once: each call on a vector that may be shared checks whether to copy it.
    const auto first = sprites.begin(), last = sprites.end();
    for (auto sprite = first; sprite != last; ++sprite)
        if (sprite != first && farther(*sprite, *(sprite - 1)))
            std::rotate(std::upper_bound(first, sprite, *sprite, farther), sprite, sprite + 1);
}
