#pragma once

#include "settingsstore.h"

#include <QtGlobal>

// What every scene of one run starts from. The run reads it once and hands
// it to every window it makes, so a note about a stored value is printed
// once however many monitors show the scene, and windows started together
// fly alike.
struct SceneSetup
{
    SceneSettings settings;
    // Scenes given the same seed fly alike.
    quint32 spriteSeed = 1;
    // The shuffle of the logo order, a valid Park-Miller state.
    quint32 orderSeed = 1;
    // The own picture, once the user has given one, takes its turn like any logo.
    bool ownPictureTakesTurn = false;

    // How many logos dynamic mode goes through.
    int logoCount() const;
};

// The stored settings; whether there is an own picture to show, read once;
// a sprite seed from the wall clock's milliseconds since midnight and an
// order seed from its nanoseconds. A selected own picture whose stored copy
// is missing or cannot be used gives way to logo 0, with one line on stderr.
SceneSetup readSceneSetup();
