#include "controls/win/SkinForm.h"

#include "controls/SkinFormItem.h"
#include "foundation/win/WideFileUtils.h"
#include "forms/XMLFormFiles.h"
#include "rtl/Published.h"
#include "rtl/win/ResourceDesigns.h"

namespace lx {

LX_PUBLISHED(TSkinForm) {
    c.Property(u"SkinName", &TSkinForm::SkinName, &TSkinForm::SetSkinName).Stored(&TSkinForm::IsSkinNameStored);
    c.Property(u"FormShape", &TSkinForm::FormShape, &TSkinForm::SetFormShape);
    c.Property(u"SkinEnabled", &TSkinForm::SkinEnabled, &TSkinForm::SetSkinEnabled).Default(true);
    c.Property(u"FullSkin", &TSkinForm::FullSkin, &TSkinForm::SetFullSkin).Stored(&TSkinForm::IsFullSkinStored);
    c.Property(u"DoubleBuffered", &TSkinForm::DoubleBuffered, &TSkinForm::SetDoubleBuffered).Default(false);
    c.Property(u"TaskIcon", &TSkinForm::TaskIcon, &TSkinForm::SetTaskIcon).Default(false);
    c.Property(u"Enabled", &TSkinForm::Enabled, &TSkinForm::SetEnabled).Default(true);
    c.Property(u"ShowAnimate", &TSkinForm::ShowAnimate, &TSkinForm::SetShowAnimate).Default(true);
    c.Property(u"AnimateTime", &TSkinForm::AnimateTime, &TSkinForm::SetAnimateTime).Default(200);
    c.Property(u"KeepingSize", &TSkinForm::KeepingSize, &TSkinForm::SetKeepingSize).Default(kstUndefine);
    c.Property(u"AutoDock", &TSkinForm::AutoDock, &TSkinForm::SetAutoDock).Default(false);
    c.Property(u"DockPos", &TSkinForm::DockPos, &TSkinForm::SetDockPos).Default(dpNone);
    c.Property(u"OnBeforeDock", &TSkinForm::OnBeforeDock, &TSkinForm::OnBeforeDock);
    c.Property(u"OnAfterDock", &TSkinForm::OnAfterDock, &TSkinForm::OnAfterDock);
    c.Property(u"OnLoadSkin", &TSkinForm::OnLoadSkin, &TSkinForm::OnLoadSkin);
    c.Property(u"CloseButton", &TSkinForm::CloseButton, &TSkinForm::SetCloseButton)
        .Stored(&TSkinForm::IsCloseButtonStored);
    c.Property(u"RestoreButton", &TSkinForm::RestoreButton, &TSkinForm::SetRestoreButton)
        .Stored(&TSkinForm::IsRestoreButtonStored);
    c.Property(u"MaxButton", &TSkinForm::MaxButton, &TSkinForm::SetMaxButton).Stored(&TSkinForm::IsMaxButtonStored);
    c.Property(u"MinButton", &TSkinForm::MinButton, &TSkinForm::SetMinButton).Stored(&TSkinForm::IsMinButtonStored);
    c.Property(u"CustomButton", &TSkinForm::CustomButton, &TSkinForm::SetCustomButton);
    c.Property(u"SysMenuIcon", &TSkinForm::SysMenuIcon, &TSkinForm::SetSysMenuIcon);
    c.Property(u"NCMetrics", &TSkinForm::NCMetrics, &TSkinForm::SetNCMetrics);
    c.Property(u"ExtendFrame", &TSkinForm::ExtendFrame, &TSkinForm::SetExtendFrame);
}

TSkinForm::TSkinForm(TComponent* owner)
    : TBaseForm(owner), formShape_(std::make_unique<TSkinFormShape>()), extendFrame_(std::make_unique<TExtendFrame>()) {
    SetSkinEnabled(true);
}

TSkinForm::~TSkinForm() = default;

std::vector<TDesignSource> TSkinForm::DesignSources() {
    return {XmlFormDesigns(ExeRelativePath(u""), TSkinForm::StaticClass()),
            XmlFormDesigns(ExeRelativePath(u"xforms"), TSkinForm::StaticClass()),
            StoredResourceDesigns(TForm::StaticClass())};
}

bool TSkinForm::FullSkin() const {
    return IsFullSkin(fullSkinFlag_, BorderStyle(), *extendFrame_);
}

}  // namespace lx
