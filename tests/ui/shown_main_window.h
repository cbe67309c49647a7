#pragma once

// Opens the main window as the program's start-up does and registers the shipped English file
// from a Lang folder made in `scratch`, so that a test can switch languages.

#include "forms/forms.h"
#include "l10n/language_manager.h"
#include "ui/kvintor_calculator.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

inline TKvintorForm* ShowMainWindowWithShippedEnglish(TApplication& application,
                                                      const QTemporaryDir& scratch)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(scratch.path().toStdString()) / "Lang";
    fs::create_directory(folder);
    fs::copy_file(KVINTOR_SHIPPED_LANG "/English.lng", folder / "English.lng");
    application.SetTitle(u"Kvintor Calculator");
    application.CreateForm(KvintorForm);
    LangManager().FindLanguageFiles(folder, u"*.lng", false);
    KvintorForm->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(KvintorForm)));
    return KvintorForm;
}
