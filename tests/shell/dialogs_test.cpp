/*
 * Drives the setup dialogs without a user: a test builds a dialog on a Setup, reads or changes its
 * controls by numeric id, ends it with accept() or reject(), and then looks at the Setup, the
 * result code or the message boxes shown. Some tests list ids and expected values by hand, while
 * the DialogTables tests take them from each dialog's own fields() table, so new table entries are
 * covered without edits here. A ModalAnswerer has to be in place before an accept() that may be
 * refused, because it closes the box that the refusal opens.
 */
#include "modal_answerer.h"

#include "shell/about_dialog.h"
#include "shell/parameter_dialog.h"
#include "shell/population_dialog.h"
#include "shell/world_dialog.h"

#include "params/setup.h"
#include "params/setup_changes.h"
#include "params/setup_file.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace halvane {
namespace {

using MakeDialog = std::unique_ptr<ControlDialog> (*)(halvane::Setup&);

// The dialog writes to s when it is accepted, so s must outlive it. The null parent leaves the
// unique_ptr as the sole owner.
std::unique_ptr<ControlDialog> worldDialog(halvane::Setup& s) {
    return std::make_unique<WorldDialog>(s, nullptr);
}
std::unique_ptr<ControlDialog> populationDialog(halvane::Setup& s) {
    return std::make_unique<PopulationDialog>(s, nullptr);
}
std::unique_ptr<ControlDialog> parameterDialog(halvane::Setup& s) {
    return std::make_unique<ParameterDialog>(s, nullptr);
}

// The result 0 stands for every text that is not wholly a 16-bit number, so "4x2" gives 0 and not
// its leading 4.
TEST(ReadNumber, UnsignedSixteenBitDecimalsOnly) {
    struct Case {
        const char* text;
        uint16_t value;
    };
    const Case cases[] = {
        {"42", 42},       {" 42 ", 42}, // blanks around a number do no harm
        {"", 0},          {"abc", 0},   // letters read as 0
        {"4x2", 0},       {"-3", 0},    // a sign is not part of an unsigned number
        {"65535", 65535}, {"65536", 0}, // beyond 16 bits is not a number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readNumber(c.text), c.value) << c.text;
    }
    EXPECT_EQ(readSigned("40000"), 32767); // signed fields stop at their largest value
}

// A Setup whose every value differs from the defaults, so the fill shows it.
halvane::Setup edited() {
    halvane::Setup s;
    s.setCities(77);
    // ROUTING is left out of the word, which is why the World case below expects box 55 to be
    // clear and box 54, packing, to be checked.
    s.setFlagWord(flag::PACKING | flag::TWOOPT);
    s.setTrucks(3);
    s.setTruckSize({111, 222, 333});
    // The values count up from setter to setter, so a field filled from its neighbour's getter
    // shows a wrong number.
    s.setTranslocation(1);
    s.setInversion(2);
    s.setPMX(3);
    s.setOrder(4);
    s.setCyclic(5);
    s.setOrientation(6);
    s.setLocation(7);
    s.setSwapAssignMutation(8);
    s.setXOver(9);
    s.setHeuristicPack(10);
    s.setMaxIndividuals(11);
    s.setRuin(12);
    s.setRuinSize(13);
    s.setEAX(14);
    s.setSplit(15);
    s.setSavings(1);
    s.setMassCheck(1);
    s.setSettled(1);
    s.setDiversity(5);
    s.setFocus(1);
    s.setThreeOpt(1);
    s.setEliminate(4);
    s.setCargoVolume(1);
    return s;
}

struct FillCase {
    const char* dialog;
    MakeDialog make;
    // Control id and the text its line edit must show.
    std::vector<std::pair<int, const char*>> edits;
    // Control id and whether its check box must be checked.
    std::vector<std::pair<int, bool>> checks;
};

TEST(Dialogs, OpenWithTheSetupValues) {
    // Control 94 shows the neighbours count, which edited() does not set, so its "10" comes from a
    // fresh Setup.
    const FillCase cases[] = {
        {"World", worldDialog, {{11, "77"}}, {{54, true}, {55, false}}},
        {"Population",
         populationDialog,
         {{37, "3"}, {39, "1"}, {56, "111"}, {57, "222"}, {58, "333"}},
         {}},
        {"Parameter",
         parameterDialog,
         {{23, "1"},   {24, "2"},   {25, "3"},   {26, "4"},   {27, "5"},  {71, "6"},
          {70, "7"},   {72, "8"},   {77, "9"},   {81, "10"},  {32, "11"}, {94, "10"},
          {110, "12"}, {111, "13"}, {112, "14"}, {113, "15"}, {114, "1"}, {115, "1"},
          {116, "1"},  {117, "5"},  {118, "1"},  {119, "1"},  {120, "4"}},
         {{49, true}, {91, false}, {92, false}, {93, false}, {95, false}}},
    };
    for (const FillCase& c : cases) {
        halvane::Setup s = edited();
        const auto dialog = c.make(s);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.dialog);
        for (const auto& [id, text] : c.edits) {
            EXPECT_EQ(dialog->control<QLineEdit>(id)->text().toStdString(), text)
                << c.dialog << " " << id;
        }
        for (const auto& [id, checked] : c.checks) {
            EXPECT_EQ(dialog->control<QCheckBox>(id)->isChecked(), checked)
                << c.dialog << " " << id;
        }
    }
}

TEST(Dialogs, CarryTheirFramesAndLabels) {
    struct Case {
        MakeDialog make;
        QStringList frames;
        QStringList labels;
    };
    const Case cases[] = {
        {worldDialog, {"World", "Problem"}, {"&Cities", "Best &Route", "Best &Packing"}},
        {populationDialog, {"Truck"}, {"Number", "X-Size", "Y-Size", "Z-Size"}},
        {parameterDialog,
         {"Route", "Pack", "Population"},
         {"Trans.", "Invers.", "PMX",       "Order", "Cyclic", "Neighb.",  "Ruin",    "R.Size",
          "EAX",    "Split",   "Savings",   "2-Opt", "Cross",  "Granular", "Orient.", "Loc.",
          "Swap",   "XOver",   "Heuristic", "Move",  "Size",   "Sex"}},
    };
    for (const Case& c : cases) {
        halvane::Setup s;
        const auto dialog = c.make(s);
        QStringList frames;
        for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
            frames << box->title();
        }
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            labels << label->text();
        }
        // Check boxes carry their caption themselves instead of in a QLabel, so their texts join
        // the same list.
        for (const QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            labels << box->text();
        }
        // Frames must match in number and order, while labels need only be present: a dialog may
        // carry more texts than its case lists.
        EXPECT_EQ(frames, c.frames);
        for (const QString& label : c.labels) {
            EXPECT_TRUE(labels.contains(label)) << label.toStdString();
        }
        // The buttons are fetched as plain QWidgets, which have no text() member, so the caption
        // is read as a Qt property.
        EXPECT_EQ(dialog->control<QWidget>(1)->property("text").toString(), "OK");
        EXPECT_EQ(dialog->control<QWidget>(2)->property("text").toString(), "Cancel");
    }
}

// OK refuses a value outside the setter's range: the Setup keeps its value.
constexpr int refused = -1;

// One typed value and what OK stores for it.
struct AcceptCase {
    const char* why;
    MakeDialog make;
    int id;
    const char* typed;
    // Reads the setting back as an int, wide enough to keep a stored 65535 apart from the -1 of
    // refused. A lambda without captures converts to this pointer.
    int (*stored)(const halvane::Setup&);
    // The value the Setup must hold after OK, or refused if it must keep the one it had.
    int expected;

    // GoogleTest finds this overload by argument-dependent lookup and prints the reason for a
    // failing case instead of the bytes of the struct.
    friend void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.why; }
};

class DialogAccept : public testing::TestWithParam<AcceptCase> {};

TEST_P(DialogAccept, StoresValuesInTheSettersRangeAndRefusesOthers) {
    const AcceptCase& c = GetParam();
    halvane::Setup s;
    s.setFlags(flag::PACKING); // the truck sizes count only for packing
    // Read before the dialog opens, because a refused case names no number of its own: the test
    // compares with whatever the Setup held here.
    const int before = c.stored(s);
    const auto dialog = c.make(s);
    dialog->control<QLineEdit>(c.id)->setText(c.typed);
    // A refusal opens its message box inside accept(), so the answerer must already exist to close
    // it.
    test::ModalAnswerer answerer(test::acceptModal);
    dialog->accept();
    // A refused accept() leaves the result at 0 and one box title recorded; a stored value gives 1
    // and no box.
    EXPECT_EQ(dialog->result(), c.expected == refused ? 0 : 1);
    EXPECT_EQ(c.stored(s), c.expected == refused ? before : c.expected) << c.why;
    EXPECT_EQ(answerer.titles.size(), c.expected == refused ? 1u : 0u) << "a refusal says why";
}

// Each row types one text into one control of a fresh dialog. For example, "65535" in control 23
// must come back from getTranslocation() as 65535, with result 1 and no box. "200" in control 11
// must leave getCities() at its earlier value, with result 0 and one box.
INSTANTIATE_TEST_SUITE_P(
    Values, DialogAccept,
    testing::Values(
        AcceptCase{"Cities above 128 are refused", worldDialog, 11, "200",
                   [](const halvane::Setup& s) { return int{s.getCities()}; }, refused},
        AcceptCase{"Cities below 5 are refused", worldDialog, 11, "2",
                   [](const halvane::Setup& s) { return int{s.getCities()}; }, refused},
        AcceptCase{"letters for Cities are refused", worldDialog, 11, "many",
                   [](const halvane::Setup& s) { return int{s.getCities()}; }, refused},
        AcceptCase{"more than four trucks are refused", populationDialog, 37, "9",
                   [](const halvane::Setup& s) { return int{s.getTrucks()}; }, refused},
        AcceptCase{"the truck size is one triple: X", populationDialog, 56, "45",
                   [](const halvane::Setup& s) { return int{s.getTruckSize().x}; }, 45},
        AcceptCase{"a size beyond the signed range is refused", populationDialog, 58, "40000",
                   [](const halvane::Setup& s) { return int{s.getTruckSize().z}; }, refused},
        AcceptCase{"CargoVolume takes its on value", populationDialog, 39, "1",
                   [](const halvane::Setup& s) { return int{s.getCargoVolume()}; }, 1},
        AcceptCase{"MaxIndividuals above 128 are refused", parameterDialog, 32, "500",
                   [](const halvane::Setup& s) { return int{s.getMaxIndividuals()}; }, refused},
        AcceptCase{"a letter in a rate is refused", parameterDialog, 24, "x7",
                   [](const halvane::Setup& s) { return int{s.getInversion()}; }, refused},
        AcceptCase{"rates use all 16 unsigned bits", parameterDialog, 23, "65535",
                   [](const halvane::Setup& s) { return int{s.getTranslocation()}; }, 65535},
        AcceptCase{"Swap is the assignment swap", parameterDialog, 72, "17",
                   [](const halvane::Setup& s) { return int{s.getSwapAssignMutation()}; }, 17},
        AcceptCase{"Heuristic is HeuristicPack", parameterDialog, 81, "3",
                   [](const halvane::Setup& s) { return int{s.getHeuristicPack()}; }, 3},
        AcceptCase{"a support share of 0 % is refused", parameterDialog, 132, "0",
                   [](const halvane::Setup& s) { return int{s.getSupportShare()}; }, refused},
        AcceptCase{"a tree budget past 10000 is refused", parameterDialog, 135, "10001",
                   [](const halvane::Setup& s) { return int{s.getLoadingTree()}; }, refused}));

TEST(Dialogs, CheckBoxesSetAndClearTheirFlagsInTheSetup) {
    // One Setup passes through both dialogs in turn, so the second one opens on what the first has
    // stored.
    halvane::Setup s;
    WorldDialog world(s, nullptr);
    world.control<QCheckBox>(55)->setChecked(false);
    world.control<QCheckBox>(54)->setChecked(true);
    world.accept();
    EXPECT_FALSE(s.testFlags(flag::ROUTING));
    EXPECT_TRUE(s.testFlags(flag::PACKING));

    ParameterDialog parameter(s, nullptr);
    parameter.control<QCheckBox>(49)->setChecked(true);
    parameter.control<QCheckBox>(91)->setChecked(true);
    for (const int id : {92, 93, 95, 96}) {
        parameter.control<QCheckBox>(id)->setChecked(true);
    }
    // The numbers 7, 20, 6, 30, 25, 12 and 9 all differ, so a value stored under the wrong setting
    // fails below. The fields that get 1 cannot show such a mix-up here; the range test further
    // down compares their setup keys.
    parameter.control<QLineEdit>(94)->setText("7");
    parameter.control<QLineEdit>(110)->setText("20");
    parameter.control<QLineEdit>(111)->setText("6");
    parameter.control<QLineEdit>(112)->setText("30");
    parameter.control<QLineEdit>(113)->setText("25");
    parameter.control<QLineEdit>(114)->setText("1");
    parameter.control<QLineEdit>(115)->setText("1");
    parameter.control<QLineEdit>(116)->setText("1");
    parameter.control<QLineEdit>(117)->setText("12");
    parameter.control<QLineEdit>(118)->setText("1");
    parameter.control<QLineEdit>(119)->setText("1");
    parameter.control<QLineEdit>(120)->setText("9");
    parameter.accept();
    EXPECT_TRUE(s.testFlags(flag::TWOOPT));
    EXPECT_TRUE(s.testFlags(flag::SEX));
    EXPECT_TRUE(s.testFlags(flag::CROSSOPT | flag::GRANULAR | flag::PACKMOVE | flag::MAXSPACE));
    EXPECT_EQ(s.getNeighbours(), 7);
    EXPECT_EQ(s.getRuin(), 20);
    EXPECT_EQ(s.getRuinSize(), 6);
    EXPECT_EQ(s.getEAX(), 30);
    EXPECT_EQ(s.getSplit(), 25);
    EXPECT_EQ(s.getSavings(), 1);
    EXPECT_EQ(s.getMassCheck(), 1);
    EXPECT_EQ(s.getSettled(), 1);
    EXPECT_EQ(s.getDiversity(), 12);
    EXPECT_EQ(s.getFocus(), 1);
    EXPECT_EQ(s.getThreeOpt(), 1);
    EXPECT_EQ(s.getEliminate(), 9);
    // accept() closes the dialog but does not destroy it, so its controls can still be read.
    EXPECT_FALSE(parameter.control<QWidget>(92)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(96)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(110)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(112)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(115)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(116)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(117)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(118)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(119)->toolTip().isEmpty());
    EXPECT_FALSE(parameter.control<QWidget>(120)->toolTip().isEmpty());
}

TEST(Dialogs, TheLoadRulesAreSetInTheParameterDialog) {
    halvane::Setup s;
    ParameterDialog parameter(s, nullptr);
    // A fresh Setup has a support share of 75, so the 60 typed below is a real change.
    EXPECT_EQ(parameter.control<QLineEdit>(132)->text(), "75");
    parameter.control<QCheckBox>(130)->setChecked(true);
    parameter.control<QCheckBox>(131)->setChecked(true);
    parameter.control<QLineEdit>(132)->setText("60");
    parameter.control<QCheckBox>(133)->setChecked(true);
    parameter.control<QCheckBox>(134)->setChecked(true);
    parameter.accept();
    EXPECT_TRUE(s.testFlags(flag::SUPPORT));
    EXPECT_TRUE(s.testFlags(flag::DELIVERY));
    EXPECT_TRUE(s.testFlags(flag::UPRIGHT));
    EXPECT_TRUE(s.testFlags(flag::FRAGILE));
    EXPECT_EQ(s.getSupportShare(), 60);
    for (const int id : {130, 131, 132, 133, 134}) {
        EXPECT_FALSE(parameter.control<QWidget>(id)->toolTip().isEmpty()) << id;
        // The direct parent has to be the frame itself: a plain widget placed between them would
        // have no title property, and the comparison would fail.
        EXPECT_EQ(parameter.control<QWidget>(id)->parentWidget()->property("title"), "Pack") << id;
    }
}

TEST(Dialogs, CancelLeavesTheSetupAsItWas) {
    for (MakeDialog make : {worldDialog, populationDialog, parameterDialog}) {
        halvane::Setup s = edited();
        // Comparing the whole written text catches a change to any setting that the text holds,
        // without naming each one.
        const std::string before = writeSetupText(s);
        const auto dialog = make(s);
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            // Whether 99 lies in a field's range does not matter, since reject() must store
            // nothing from the controls.
            edit->setText("99");
        }
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            box->toggle();
        }
        dialog->reject();
        EXPECT_EQ(dialog->result(), 0) << dialog->windowTitle().toStdString();
        EXPECT_EQ(writeSetupText(s), before) << dialog->windowTitle().toStdString();
    }
}

// The dialogs built from tables, each with its table.
struct TableDialog {
    MakeDialog make;
    // Points to a static member function, so the table can be read without a dialog. The span only
    // views the entries and does not own them.
    std::span<const SetupField> (*fields)();
};

// The three DialogTables tests loop over this list, so a dialog added here gets its order, ranges
// and flags checked together.
const TableDialog tableDialogs[] = {
    {worldDialog, &WorldDialog::fields},
    {populationDialog, &PopulationDialog::fields},
    {parameterDialog, &ParameterDialog::fields},
};

TEST(DialogTables, HoldEveryFieldInTheOrderTheDialogShowsIt) {
    for (const TableDialog& d : tableDialogs) {
        halvane::Setup s;
        const auto dialog = d.make(s);
        QStringList shown;
        // One search over all widgets keeps line edits and check boxes in a single sequence. Two
        // typed searches would lose how they alternate.
        for (const QWidget* w : dialog->findChildren<QWidget*>()) {
            if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCheckBox*>(w)) {
                // The object name is the control's id in decimal digits, the same form the table's
                // ids are turned into below.
                shown << w->objectName();
            }
        }
        QStringList table;
        for (const SetupField& field : d.fields()) {
            table << QString::number(field.id);
        }
        EXPECT_EQ(shown, table) << dialog->windowTitle().toStdString();
    }
}

// A number field takes its bounds, which OK stores under the field's setup key
// and the dialog shows again; one beyond is refused with a message naming the
// field, and the Setup keeps its values.
TEST(DialogTables, NumbersTakeTheirRangeAndRefuseWhatLiesBeyond) {
    for (const TableDialog& d : tableDialogs) {
        for (const SetupField& field : d.fields()) {
            if (!field.isNumber()) {
                continue;
            }
            SCOPED_TRACE(field.label);
            // Types one value into a new dialog on a fresh Setup, presses OK, and returns what a
            // second dialog on that Setup shows in the same field. The text of any refusal is
            // added to messages.
            const auto typed = [&](int32_t value, std::vector<std::string>& messages) {
                halvane::Setup s;
                s.setFlags(flag::PACKING); // the truck sizes count only for packing
                const halvane::Setup before = s;
                const auto dialog = d.make(s);
                dialog->control<QLineEdit>(field.id)->setText(QString::number(value));
                // The text has to be copied before acceptModal() closes the box. Another kind of
                // modal window would be closed without being recorded.
                test::ModalAnswerer answerer([&messages](QWidget& modal) {
                    if (const auto* box = qobject_cast<const QMessageBox*>(&modal)) {
                        messages.push_back(box->text().toStdString());
                    }
                    test::acceptModal(modal);
                });
                dialog->accept();
                // The result and the messages must agree: 1 with no message, 0 with at least one.
                EXPECT_EQ(dialog->result(), messages.empty() ? 1 : 0);
                for (const std::string& change : setupChanges(before, s)) {
                    // The comparison includes the blank after the key, so a longer key that merely
                    // starts with this one does not match. If the typed value equals the default
                    // there are no changes, and the loop has nothing to check.
                    EXPECT_EQ(change.substr(0, field.key.size() + 1), std::string(field.key) + " ");
                }
                // Reading through a new dialog shows what the Setup holds; the first dialog would
                // still show the typed text after a refusal.
                return d.make(s)->control<QLineEdit>(field.id)->text().toInt();
            };
            for (const int32_t bound : {field.range.lowest, field.range.highest}) {
                std::vector<std::string> messages;
                EXPECT_EQ(typed(bound, messages), bound);
                EXPECT_TRUE(messages.empty());
            }
            // The nearest values outside the range. A field running from 5 to 128 would be tried
            // with 4 and 129, and both bounds have already been accepted above.
            for (const int32_t beyond : {field.range.lowest - 1, field.range.highest + 1}) {
                std::vector<std::string> messages;
                const int32_t kept = typed(beyond, messages);
                EXPECT_NE(kept, beyond);
                // The '&' in a label marks the keyboard shortcut and does not appear in the
                // message, so "&Cities" is named there as "Cities".
                const std::string name = QString(field.label).remove('&').toStdString();
                // Comparing the whole vector also proves that exactly one message came up.
                EXPECT_EQ(messages,
                          std::vector<std::string>{name + " takes a whole number from " +
                                                   std::to_string(field.range.lowest) + " to " +
                                                   std::to_string(field.range.highest) + ", not '" +
                                                   std::to_string(beyond) + "'"});
            }
        }
    }
}

TEST(DialogTables, ACheckBoxTurnsItsFlagOnAndOffAndNothingElse) {
    for (const TableDialog& d : tableDialogs) {
        for (const SetupField& field : d.fields()) {
            if (field.isNumber()) {
                continue;
            }
            halvane::Setup s = edited();
            const bool wasSet = s.testFlags(field.mask);
            // Two passes flip the flag away from its start and back again, so both directions are
            // seen whichever state edited() gave it. PACKING starts on, so its passes expect "
            // off" and then " on".
            for (const bool set : {!wasSet, wasSet}) {
                // Taken anew in each pass, so that setupChanges() lists only this pass's toggle. A
                // second entry would mean that OK had altered another setting too.
                const halvane::Setup before = s;
                // A new dialog reads the flag as the last pass left it, so toggle() lands on the
                // state in set.
                const auto dialog = d.make(s);
                dialog->control<QCheckBox>(field.id)->toggle();
                dialog->accept();
                EXPECT_EQ(setupChanges(before, s),
                          std::vector<std::string>{std::string(field.key) + (set ? " on" : " off")})
                    << field.label;
            }
        }
    }
}

TEST(Dialogs, AboutEndsWithOneEitherWay) {
    AboutDialog ok(nullptr);
    ok.control<QPushButton>(1)->click();
    EXPECT_EQ(ok.result(), 1);
    AboutDialog cancel(nullptr);
    cancel.reject();
    // QDialog's own reject() would give 0, so the 1 here shows that the About dialog sets its
    // result itself.
    EXPECT_EQ(cancel.result(), 1);
    EXPECT_EQ(cancel.windowTitle(), "Halvane");
    EXPECT_NE(cancel.control<QWidget>(600), nullptr);
}

} // namespace
} // namespace halvane
