/*
 * Checks the plain helpers behind the styled toolbars and the style menu. alignToolbars turns the
 * visibility of the three top toolbars into a panel height, toolbar tops and a left edge.
 * ButtonLookState picks a button picture from pointer, press and held state. The folder, name,
 * hint and item-number helpers are the ones the style menu is built from.
 */
#include "styles/HintText.h"
#include "styles/StyleFolders.h"
#include "styles/ToolbarArrangement.h"

#include "FileFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// The flags are standard, format and speech, in that order. One visible row gives a 30-pixel panel
// and two rows give 59. A shown speech toolbar pushes the other bars to x 348; with it hidden they
// start at 2. The tops of hidden toolbars keep the values of the ToolbarArrangement{} passed in.
TEST(AlignToolbars, ArrangementForEachCombination) {
  const struct {
    ToolbarVisibility shown;
    bool panel;
    int height, standardTop, formatTop, left;
  } cases[] = {
      // Only the format toolbar: one row, at the top, at the left edge.
      {{false, true, false}, true, 30, 0, 0, 2},
      // Standard and format without speech: two rows at the left edge.
      {{true, true, false}, true, 59, 0, 29, 2},
      // Only the speech toolbar: two rows.
      {{false, false, true}, true, 59, 0, 29, 348},
      // All three hidden: no panel.
      {{false, false, false}, false, 59, 0, 29, 2},
      {{true, false, false}, true, 30, 0, 29, 2},
      {{true, true, true}, true, 59, 0, 29, 348},
      {{false, true, true}, true, 59, 0, 0, 348},
  };
  for (const auto &c : cases) {
    const ToolbarArrangement a = alignToolbars(c.shown, ToolbarArrangement{});
    // Names the failing row by its three flags.
    SCOPED_TRACE(testing::Message() << c.shown.standard << c.shown.format << c.shown.speech);
    EXPECT_EQ(a.panelVisible, c.panel);
    EXPECT_EQ(a.panelHeight, c.height);
    EXPECT_EQ(a.standardTop, c.standardTop);
    EXPECT_EQ(a.formatTop, c.formatTop);
    EXPECT_EQ(a.barsLeft, c.left);
  }
}

// Only speech is shown, so neither the standard nor the format toolbar is placed, and the unusual
// tops passed in stay as they were.
TEST(AlignToolbars, TopsTheRuleDoesNotTouchKeepTheirValues) {
  ToolbarArrangement moved;
  moved.formatTop = 0;
  moved.standardTop = 5;
  // Both hidden: neither step moves a toolbar.
  const ToolbarArrangement a = alignToolbars({false, false, true}, moved);
  EXPECT_EQ(a.formatTop, 0);
  EXPECT_EQ(a.standardTop, 5);
}

// setLasting returns whether the held state changed. A held button shows Pressed, turns Hot under
// the pointer and goes back to Pressed when the pointer leaves. A plain button pressed and then
// left shows Normal; released inside, it shows Hot.
TEST(ButtonLook, HeldAndOnButtonsRestOnThePressedPicture) {
  ButtonLookState left;
  EXPECT_TRUE(left.setLasting(true));
  EXPECT_FALSE(left.setLasting(true)) << "twice leaves it held";
  EXPECT_EQ(left.look(), ButtonLook::Pressed);
  EXPECT_TRUE(left.setLasting(false));
  EXPECT_EQ(left.look(), ButtonLook::Normal);

  ButtonLookState bold;
  bold.setLasting(true);
  bold.enter();
  EXPECT_EQ(bold.look(), ButtonLook::Hot);
  bold.leave();
  EXPECT_EQ(bold.look(), ButtonLook::Pressed);

  ButtonLookState plain;
  plain.enter();
  plain.press();
  EXPECT_EQ(plain.look(), ButtonLook::Pressed);
  plain.leave();
  EXPECT_EQ(plain.look(), ButtonLook::Normal) << "held down outside the button";
  plain.enter();
  plain.release();
  EXPECT_EQ(plain.look(), ButtonLook::Hot);
}

// Only folders count: names starting with an underscore or a dot are left out, and so are plain
// files. A missing folder gives an empty list. The result is sorted because listing order is not
// part of the rule.
TEST(StyleFolders, ListsFoldersWithoutHiddenAndUnderscoredOnes) {
  QTemporaryDir dir;
  for (const char *name : {"Gray", "Dark", "_Template", ".git"})
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
  test::writeFile(dir.filePath("Plain"), "not a folder");
  QStringList names = listStyleFolders(dir.path());
  names.sort();
  EXPECT_EQ(names, QStringList({"Dark", "Gray"}));
  EXPECT_TRUE(listStyleFolders(dir.filePath("missing")).isEmpty());
}

// findStyleName ignores letter case and gives -1 on a miss. styleItemHint replaces %STYLE% in
// either case. styleItemNumber reads the number after "Style_" and gives -1 when there is none,
// the same value as for "Style_-1".
TEST(StyleFolders, NamesHintsAndItemNumbers) {
  const QStringList names{"Gray", "Dark"};
  EXPECT_EQ(findStyleName(names, "gray"), 0);
  EXPECT_EQ(findStyleName(names, "DARK"), 1);
  EXPECT_EQ(findStyleName(names, "Blue"), -1);
  EXPECT_EQ(styleItemHint("Apply '%STYLE%' style (%style%)", "Gray"), "Apply 'Gray' style (Gray)");
  EXPECT_EQ(styleItemNumber("Style_0"), 0);
  EXPECT_EQ(styleItemNumber("Style_12"), 12);
  EXPECT_EQ(styleItemNumber("Style_-1"), -1);
  EXPECT_EQ(styleItemNumber("Style"), -1);
}

// The text before the first bar is the floating hint and the rest, later bars included, is the
// status text. Without a bar, both parts are the whole text.
TEST(Hints, TheBarSplitsFloatingAndStatusParts) {
  EXPECT_EQ(splitHint("Open|Open an existing document").floating, "Open");
  EXPECT_EQ(splitHint("Open|Open an existing document").status, "Open an existing document");
  EXPECT_EQ(splitHint("Save").floating, "Save");
  EXPECT_EQ(splitHint("Save").status, "Save");
  EXPECT_EQ(splitHint("a|b|c").status, "b|c");
}

} // namespace
