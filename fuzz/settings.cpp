// The stored settings as the program reads them when it starts, from a
// Kelvora.conf that is the input, whatever its bytes; then saved over it,
// as the dialog does, and read back.
#include "fuzzapplication.h"
#include "logoentry.h"
#include "ownpicture.h"
#include "scenesetup.h"
#include "settingsstore.h"

#include <QFile>

#include <cstdint>

static QString settingsFile;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    settingsFile = settingsLocation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(settingsFile);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly));
    FUZZ_REQUIRE(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();
    const SceneSettings settings = readSceneSetup().settings;
    // Every later step indexes the catalogue with the row it starts from;
    // there is no own picture here to show, so a selected one gives way.
    FUZZ_REQUIRE(settings.selectedRow() >= 0 && settings.selectedRow() < logoCatalogue.size());

    // A save keeps the other lines, never the junk of a file that cannot be
    // read, and reads back as saved.
    SceneSettings changed = settings;
    changed.tumble = !settings.tumble;
    changed.dynamicInterval = 17;
    if (writeSceneSettings(changed).saved()) {
        const SceneSettings reread = readSceneSettings();
        FUZZ_REQUIRE(reread.tumble == changed.tumble && reread.dynamicInterval == 17
                     && reread.mode == changed.mode);
    }
    return 0;
}
