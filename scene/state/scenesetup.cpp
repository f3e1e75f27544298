#include "scenesetup.h"

#include "logoentry.h"
#include "ownpicture.h"

#include <QTime>

#include <algorithm>

int SceneSetup::logoCount() const
{
    return logoCatalogue.size() + (ownPictureTakesTurn ? 1 : 0);
}

SceneSetup readSceneSetup()
{
    return {readSceneSettings(), quint32(std::max(0, QTime::currentTime().msecsSinceStartOfDay())),
            ownPictureProblem().isEmpty()};
}
