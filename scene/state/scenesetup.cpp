/*
 * Gathers what a run's scenes start from: stored settings, whether the own picture can be shown,
 * and two clock seeds. The picture is checked once, and that one answer decides both its turn and
 * the fallback.
 */
#include "scenesetup.h"

#include "logoentry.h"
#include "logorotation.h"
#include "messagetext.h"
#include "ownpicture.h"

#include <QDir>
#include <QTime>

#include <algorithm>

int SceneSetup::logoCount() const
{
    return logoCatalogue.size() + (ownPictureTakesTurn ? 1 : 0);
}

// The copy may have been deleted or damaged since it was stored.
static void giveUpOwnPicture(SceneSettings &settings, const QString &problem)
{
    printMessage(QStringLiteral("your own picture %1 %2; showing logo 0")
                     .arg(QDir::toNativeSeparators(ownPicturePath()), problem));
    settings.ownPicture = false;
    settings.mode = 0;
}

SceneSetup readSceneSetup()
{
    SceneSetup setup;
    setup.settings = readSceneSettings();
    const QString ownPicture = ownPictureProblem();
    setup.ownPictureTakesTurn = ownPicture.isEmpty();
    // An unusable picture that is not selected only loses its turn, without a message.
    if (setup.settings.ownPicture && !ownPicture.isEmpty())
        giveUpOwnPicture(setup.settings, ownPicture);
    setup.spriteSeed = quint32(std::max(0, QTime::currentTime().msecsSinceStartOfDay()));
    setup.orderSeed = logoOrderSeed();
    return setup;
}
