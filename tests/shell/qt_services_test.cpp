/*
 * Tests the Qt side of the services: the animated busy cursor and the three kinds of message box.
 * The cursor tests read the application's override cursor back and match it pixel by pixel against
 * the frames that busyCursor draws, so they check what is on display rather than an internal
 * counter. The message box tests let a ModalAnswerer note a box's properties and close it while
 * the service call is still waiting for its answer.
 */
#include "shell/qt_services.h"

#include "modal_answerer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace halvane {
namespace {

// Tells which busy frame is on display by comparing pictures. A result of -1 means that no
// override cursor is set, and -2 that one is set but equals none of the frames, so a test can tell
// the normal cursor from a wrong one.
int frameShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) {
        return -1;
    }
    for (int f = 0; f < Services::busyFrames; ++f) {
        if (cursor->pixmap().toImage() == QtServices::busyCursor(f).pixmap().toImage()) {
            return f;
        }
    }
    return -2;
}

// Dark pixels in the upper and lower half of a frame: where the sand is.
std::pair<int, int> darkHalves(const QImage& image) {
    std::pair<int, int> dark{0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only opaque pixels count, since a transparent pixel may carry black as its colour
            // and would pass for sand. Rows 0 to 13 go to the first number, the rows from 14 on to
            // the second.
            if (qAlpha(p) == 255 && qGray(p) < 128) {
                (y < 14 ? dark.first : dark.second) += 1;
            }
        }
    }
    return dark;
}

TEST(BusyCursor, ElevenMonochromeHourglassFramesWithTheHotSpotAt9_14) {
    std::vector<QImage> frames;
    for (int f = 0; f < Services::busyFrames; ++f) {
        const QCursor cursor = QtServices::busyCursor(f);
        EXPECT_EQ(cursor.hotSpot(), QPoint(9, 14));
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << f;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                EXPECT_TRUE(qAlpha(p) == 0 || p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255))
                    << "frame " << f << " at " << x << "," << y;
            }
        }
        // Comparing with the whole list so far, not just the previous frame, makes all the frames
        // differ pairwise.
        for (const QImage& earlier : frames) {
            EXPECT_NE(image, earlier) << "frame " << f << " repeats an earlier one";
        }
        frames.push_back(image);
    }
    // The sand runs down over frames 0 to 7.
    const auto full = darkHalves(QtServices::busyCursor(0).pixmap().toImage());
    const auto empty = darkHalves(QtServices::busyCursor(7).pixmap().toImage());
    // The outline of the glass is dark too, so the numbers mean nothing alone; only the change
    // between the two frames shows sand moving from the upper to the lower half.
    EXPECT_GT(full.first, empty.first);
    EXPECT_LT(full.second, empty.second);
}

TEST(BusyCursor, AnimatesAsTheApplicationsCursorAndRestoresTheNormalOne) {
    QtServices services;
    services.beginBusy();
    EXPECT_EQ(frameShown(), 0);
    std::vector<int> frames;
    for (int i = 0; i < 12; ++i) {
        services.stepBusy();
        frames.push_back(frameShown());
    }
    // Twelve steps go once round the eleven frames: the tenth step shows frame 10, the eleventh
    // wraps to 0 and the twelfth shows 1.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    // A second begin nests and starts again at frame 0, although frame 1 was on display. It then
    // takes two ends to bring the normal cursor back.
    services.beginBusy();
    EXPECT_EQ(frameShown(), 0);
    services.endBusy();
    EXPECT_EQ(frameShown(), 0);
    services.endBusy();
    EXPECT_EQ(frameShown(), -1);
    services.endBusy(); // without a begin: nothing
    EXPECT_EQ(frameShown(), -1);
}

TEST(BusyCursor, ABatchOfTicksChangesTheCursorOnceAtItsEnd) {
    QtServices services;
    services.beginBusy();
    services.beginBatch();
    for (int i = 0; i < 5; ++i) {
        services.stepBusy();
        EXPECT_EQ(frameShown(), 0) << "no change within the batch";
    }
    services.endBatch();
    // The five steps were counted during the batch, so its end jumps from frame 0 straight to 5.
    EXPECT_EQ(frameShown(), 5);
    services.beginBatch();
    services.stepBusy();
    services.endBusy(); // the normal cursor comes back at once; the noted frame is dropped
    EXPECT_EQ(frameShown(), -1);
    services.endBatch();
    EXPECT_EQ(frameShown(), -1);
}

TEST(MessageBoxes, WarningAsksWithOkAndCancel) {
    QtServices services;
    for (bool ok : {true, false}) {
        QMessageBox::Icon icon{};
        QMessageBox::StandardButtons buttons{};
        QString text;
        // The answerer has to exist before the service is called, as the call returns only after
        // the box is closed. The properties are copied out before the answer closes the box.
        test::ModalAnswerer answerer([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            icon = box.icon();
            buttons = box.standardButtons();
            text = box.text();
            ok ? test::acceptModal(modal) : test::rejectModal(modal);
        });
        EXPECT_EQ(services.warning("This will destroy your World"), ok);
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Warning"}));
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(text, "This will destroy your World");
    }
}

TEST(MessageBoxes, InformationHasABlankCaptionAndOk) {
    QtServices services;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons{};
    test::ModalAnswerer answerer([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        icon = box.icon();
        buttons = box.standardButtons();
        test::acceptModal(modal);
    });
    services.information("Route Length: 12.000000");
    EXPECT_EQ(answerer.titles, (std::vector<std::string>{" "}));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

TEST(MessageBoxes, FatalShowsTheMessageThenEndsWithAFailureStatus) {
    // The threadsafe style starts the test program anew for the child process instead of carrying
    // on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QtServices services;
    EXPECT_EXIT(
        {
            test::ModalAnswerer answerer([](QWidget& modal) {
                auto& box = dynamic_cast<QMessageBox&>(modal);
                if (box.icon() == QMessageBox::Critical) {
                    // EXPECT_EXIT matches its pattern against the child's stderr, so the text of
                    // the box is printed there. Values stored in variables would be lost with the
                    // child.
                    std::fprintf(stderr, "%s\n", box.text().toUtf8().constData());
                }
                test::acceptModal(modal);
            });
            services.fatal("Identification Faild !");
        },
        testing::ExitedWithCode(EXIT_FAILURE), "Identification Faild !");
}

} // namespace
} // namespace halvane
