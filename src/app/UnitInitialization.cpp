#include "app/UnitInitialization.h"

#include <cstddef>

#include "app/SysConfigs.h"
#include "app/ZrAgentini.h"
#include "controls/win/LxHintWindow.h"
#include "controls/win/LxLabel.h"
#include "controls/win/ScrollHooks.h"
#include "foundation/win/WideFileUtils.h"
#include "imaging/ColorBlend.h"
#include "imaging/win/GPGraphics.h"
#include "imaging/win/GdiPlusStartup.h"
#include "localization/MultiLang.h"
#include "rtl/ComponentReferences.h"
#include "skin/LxSkinEngine.h"
#include "skin/win/SkinUnit.h"
#include "ui/win/Form.h"
#include "ui/win/Screen.h"

namespace lx {

namespace {

// The global skin engine (SkinUnit.h). It remaps skin parts by the current language, so every language selected
// from now on hands its LangID to the engine.
void InitSkinEngineUnit() {
    InitSkinUnit();
    LanguageMgr().SetLangIDHandler([](int langId) {
        if (TLxSkinEngine* engine = SkinEngine()) engine->SetLangID(langId);
    });
}

// XML form files (forms/XMLReader.h): the names that a form read from one must not take are those of the screen's
// forms, and the references that still wait for another form are dropped at the end.
void InitXmlFormUnit() {
    RegisterFindGlobalComponent([](std::u16string_view name) -> TComponent* {
        for (int i = 0; i < Screen().FormCount(); ++i)
            if (TCustomForm* form = Screen().Forms(i); SameText(form->Name(), name)) return form;
        return nullptr;
    });
}

void FinalizeXmlFormUnit() {
    RemoveFixupReferences(nullptr);
    RegisterFindGlobalComponent(nullptr);
}

struct UnitStep {
    const char* unit;
    void (*initialize)();
    void (*finalize)();
};

// Entries without functions belong to units that are not built yet; they take their place here when they are.
constexpr UnitStep kUnits[] = {
    {"WideFileUtils", InitWideFileUtils, nullptr},
    {"image animation (GDI+ start-up)", InitGdiPlus, FinalizeGdiPlus},
    {"image file classes (format registration)", RegisterImageFileFormats, UnregisterImageFileFormats},
    {"XMLLookupTables", nullptr, nullptr},
    {"ColorBlend (routine choice)", InitColorBlend, nullptr},
    {"LxSkinEngine", InitSkinEngineUnit, FinalizeSkinUnit},
    {"LxNCScrlbr (hook property atom)", InitScrollHookAtom, FinalizeScrollHookAtom},
    // The application, which holds the class, is freed before the units finalise: nothing to undo.
    {"FormBase (hint window class)", InstallLxHintWindow, nullptr},
    {"LxXMLPersistent (fixup list)", InitXmlFormUnit, FinalizeXmlFormUnit},
    {"LxExtCtrls (cursors)", LoadLabelCursors, FreeLabelCursors},
    {"ZrAgentini (agent settings)", InitZrAgentini, FinalizeZrAgentini},
    // Not in the start-up order, but finalised with the others: closes the configuration once more.
    {"SysConfigs", nullptr, FinalizeSysConfigs},
};

std::size_t initializedCount = 0;

}  // namespace

void InitializeUnits() {
    for (const UnitStep& step : kUnits) {
        if (step.initialize) step.initialize();
        ++initializedCount;
    }
}

void FinalizeUnits() {
    while (initializedCount > 0) {
        const UnitStep& step = kUnits[--initializedCount];
        if (step.finalize) step.finalize();
    }
}

}  // namespace lx
