/*
 * Checks that the renderer's shortcuts leave the same pixels as drawing everything. A still scene
 * is drawn once; a test then changes something, renders, and compares the display with a full
 * drawing, pixel by pixel, while lastShare and drewOverUnderlay tell whether the shortcut was
 * really taken. One shortcut redraws just the areas that a change touches; the other keeps an
 * underlay, a picture of what lies below a popup, and draws the popup over it. In several tables
 * the cases build on the state left by earlier ones, so their order is part of the test.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/render/StageRenderer.h"
#include "platform/text/TextField.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

/// A still scene of the kinds of object that a partial redraw can get wrong, each small against the stage.
struct RedrawTest : testing::Test, Headless {
    // The backdrop goes in first and stays child 0, opaque and as large as the stage; later tests
    // reach for it there to change everything at once.
    RedrawTest() {
        stage.addNew<Bitmap>(std::make_shared<BitmapData>(Stage::WIDTH, Stage::HEIGHT, false, 0xFF2E1D12));
        icon = &addBox(stage, "icon", {40, 40, 48, 48}, 0xC9A24B);
        spare = &addBox(stage, "spare", {120, 40, 48, 48}, 0x259DA1);

        // The arm is centred on its parent's origin and so turns about (320, 200); a change inside
        // has to be carried through the rotation to find the area it touches.
        turned = &stage.addNew<Sprite>();
        turned->setPosition(320, 200);
        turned->setRotation(30);
        addBox(*turned, "arm", {-60, -10, 120, 20}, 0xF0D68C);

        framed = &stage.addNew<Sprite>();
        framed->setPosition(60, 400);
        inner = &addBox(*framed, "inner", {0, 0, 200, 60}, 0xC0172C);
        addBox(*framed, "under", {0, 80, 200, 60}, 0x8A6D3B);
        // The mask is not a child of the stage, and its drawing uses the stage's coordinates: it
        // starts at (60, 400), where framed stands. At 160 by 120 it is smaller than the boxes
        // below it and cuts them.
        window = std::make_shared<Shape>();
        window->graphics.beginFill(0);
        window->graphics.drawRoundRect(60, 400, 160, 120, 20);
        framed->setMask(window);

        glowing = &stage.addNew<Sprite>();
        glowing->setPosition(400, 600);
        addBox(*glowing, "core", {0, 0, 40, 40}, 0xFFFFFF);
        // The glow reaches beyond the 40 by 40 core, so the area to redraw is larger than the
        // object's own box.
        glowing->setFilters({GlowFilter{.color = 0xF0D68C, .blur = {16, 16}}});

        // Smoothed pictures turned and grown, one under the mask, drawn there on a layer of its own.
        Shape round;
        round.graphics.beginFill(0x259DA1, 0.9);
        round.graphics.drawCircle(20, 20, 19);
        auto disc = std::make_shared<BitmapData>(40, 40);
        disc->draw(round);
        smoothed = &stage.addNew<Bitmap>(disc, true);
        smoothed->setPosition(250, 660);
        smoothed->setRotation(33);
        smoothed->setScale(1.37);
        smoothed->setAlpha(0.7);
        Bitmap& framedPicture = framed->addNew<Bitmap>(disc, true);
        framedPicture.setPosition(150, 30);
        framedPicture.setRotation(-20);
        framedPicture.setScale(0.8);

        // One set of pixels behind two pictures, at y 40 and y 1000: painting on it has to redraw
        // both places.
        board = std::make_shared<BitmapData>(64, 64, true, 0xFF403020);
        stage.addNew<Bitmap>(board).setPosition(500, 40);
        stage.addNew<Bitmap>(board).setPosition(500, 1000);

        label = &stage.addNew<TextField>(TextFormat{.size = 24, .color = 0xFFFFFF}, 300, 40);
        label->setPosition(60, 800);
        label->setText("鑑定額 1,200");
        // Gets the first full drawing out of the way, so that a test's next render has just its
        // own change to draw.
        runtime->render();
    }

    /// Draws the change, then everything, and compares.
    void expectSameAsWhole(const char* change) {
        SCOPED_TRACE(change);
        // A failed ASSERT leaves this helper alone; the calling test goes on with its next case.
        ASSERT_TRUE(runtime->render());
        // Without this bound, a renderer that draws everything each time would pass.
        EXPECT_LT(runtime->renderer().lastShare(), 0.2) << "drawn in part";
        // Kept before markDirty() below makes the next render draw the whole stage.
        const BitmapData part = runtime->display();
        stage.markDirty();
        runtime->render();
        int differing = 0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                differing += part.getPixel32(x, y) != runtime->display().getPixel32(x, y);
        }
        EXPECT_EQ(differing, 0);
    }

    Stage& stage = runtime->stage();
    Sprite* icon;
    Sprite* spare;
    Sprite* turned;
    Sprite* framed;
    Sprite* inner;
    std::shared_ptr<Shape> window;
    Sprite* glowing;
    std::shared_ptr<BitmapData> board;
    TextField* label;
    Bitmap* smoothed;
};

TEST_F(RedrawTest, APartialRedrawGivesThePixelsOfAWholeOne) {
    // Each change starts from the state the one before it left: the icon goes out and back, and
    // the erasing picks out the white that the painting has just put there. spare is not used
    // again once it is removed.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move", [&] { icon->setPosition(300, 700); }},
        {"move back", [&] { icon->setPosition(40, 40); }},
        {"hide", [&] { spare->setVisible(false); }},
        {"show", [&] { spare->setVisible(true); }},
        {"fade", [&] { spare->setAlpha(0.4); }},
        {"restack", [&] { stage.setChildIndex(*spare, stage.numChildren() - 1); }},
        {"recolour", [&] { spare->setColorTransform(ColorTransform::brightness(-0.5)); }},
        {"redraw its shape", [&] { spare->graphics.drawCircle(24, 24, 40); }},
        {"remove", [&] { spare->removeFromParent(); }},
        {"add",
         [&] {
             addBox(stage, "new", {500, 900, 30, 30}, 0x00FF00);
         }},
        {"turn", [&] { turned->setRotation(75); }},
        {"turn a smoothed picture", [&] { smoothed->setRotation(71); }},
        {"move across a smoothed one", [&] { icon->setPosition(262, 650); }},
        {"move across one under a mask", [&] { icon->setPosition(228, 445); }},
        {"move inside a turned one", [&] { turned->getChildAt(0).setY(40); }},
        {"move a mask", [&] { window->setPosition(40, 30); }},
        {"move under a mask", [&] { inner->setX(-50); }},
        {"reshape a mask", [&] { window->graphics.drawCircle(100, 420, 30); }},
        {"move inside a glow", [&] { glowing->getChildAt(0).setX(20); }},
        {"strengthen a glow",
         [&] {
             // Replaces the whole list of filters, so the glow gives way to a blur with a reach of
             // its own.
             glowing->setFilters({BlurFilter{6, 6}});
         }},
        {"paint on a picture shown twice",
         [&] {
             board->fillRect({10, 10, 20, 20}, 0xFFFFFFFF);
         }},
        {"erase from it", [&] { board->threshold(*board, board->rect(), {}, BitmapData::Compare::Equal, 0xFFFFFFFF); }},
        {"write", [&] { label->setText("鑑定額 98,000"); }},
        {"write again", [&] { label->setText("偽物"); }},
        {"write past the box", [&] { label->setText("古びた銀の懐中時計と真鍮のコンパスと硝子の小瓶"); }},
        {"turn a label", [&] { label->setRotation(20); }},
        {"write on a turned label", [&] { label->setText("鑑定額 2,000,000"); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        expectSameAsWhole(name);
    }
}

// A change beside a small slanted drawing redraws an area whose side runs through it, as beside a coin on a plate.
TEST_F(RedrawTest, ADrawingCutAtItsSideByTheRedrawnAreaLooksAsDrawnWhole) {
    const Point star[] = {{0, -8}, {2, -2}, {8, 0}, {2, 2}, {0, 8}, {-2, 2}, {-8, 0}, {-2, -2}};
    struct Case {
        const char* name;
        Point at;
        double scale;
        std::function<void(Graphics&)> draw;
    };
    // The tag added below starts at x = 277, inside each drawing: the star at scale 0.8 reaches 8
    // × 0.8 = 6.4 pixels to either side of 280, from 273.6 to 286.4. Scales and places off the
    // whole pixel make soft edges, where a cut would show first.
    const Case cases[] = {
        {"a star made smaller", {280, 902}, 0.8, [&](Graphics& g) { g.drawPolygon(star); }},
        {"a star on half a pixel", {280.5, 902.25}, 1, [&](Graphics& g) { g.drawPolygon(star); }},
        {"an outlined coin made smaller",
         {280, 902},
         0.8,
         [&](Graphics& g) {
             g.lineStyle(1.5, 0x6E4A14);
             g.beginFill(0xE3B030);
             g.drawCircle(0, 0, 13);
         }},
    };
    for (const auto& [name, at, scale, draw] : cases) {
        Shape& drawing = stage.addNew<Shape>();
        drawing.setPosition(at.x, at.y);
        drawing.setScaleX(scale);
        drawing.setScaleY(scale);
        drawing.graphics.beginFill(0x9A7020);
        draw(drawing.graphics);
        // Its redrawn area begins 5 pixels right of the drawing's middle, through its left side.
        Sprite& tag = addBox(stage, "tag", {277, 898, 40, 8}, 0x259DA1);
        // Draws both in place first, so that fading the tag is the one change compared.
        runtime->render();
        tag.setAlpha(0.5);
        expectSameAsWhole(name);
        drawing.removeFromParent();
        tag.removeFromParent();
        runtime->render();
    }
}

TEST_F(RedrawTest, TwoChangesFarApartAreDrawnAsTwoSmallAreas) {
    // A single area around both changes would stretch from about (40, 40) to (444, 640), while the
    // share allowed is a twentieth of the stage.
    icon->setY(44);
    glowing->setX(404);
    runtime->render();
    EXPECT_LT(runtime->renderer().lastShare(), 0.05);
}

TEST_F(RedrawTest, ChangesOverMostOfTheStageDrawItWhole) {
    stage.getChildAt(0).setAlpha(0.9);
    runtime->render();
    EXPECT_EQ(runtime->renderer().lastShare(), 1);
}

TEST_F(RedrawTest, ALabelThatChangesEveryFrameLooksAsOneThatStays) {
    // The restless text is drawn glyph by glyph, the steady one from its picture.
    for (int frame = 0; frame < 5; ++frame) {
        // Starts with 1,300, since the label already says 1,200, so the text differs on each of
        // the five frames; the last one leaves 1,300 standing.
        label->setText(frame % 2 ? "鑑定額 1,200" : "鑑定額 1,300");
        runtime->render();
    }
    const BitmapData restless = runtime->display();
    for (int frame = 0; frame < 5; ++frame) {
        // The text rests from here on, but marking the stage has the label drawn on each frame all
        // the same.
        stage.markDirty();
        runtime->render();
    }
    int differing = 0;
    for (int y = 800; y < 840; ++y) {
        for (int x = 60; x < 360; ++x) differing += restless.getPixel32(x, y) != runtime->display().getPixel32(x, y);
    }
    EXPECT_EQ(differing, 0);
}

/// A popup over the still scene: a dimmer over the whole stage and a panel, which grows a little when asked. The
/// underlay is let go wherever the objects below the popup may have changed places, and made again on the next wide
/// change.
struct UnderlayTest : RedrawTest {
    UnderlayTest() {
        // What lies below covers the stage a few times over, as a shop's backdrop, window and desk do.
        for (const std::uint32_t colour : {0x402A1Cu, 0x5A3D26u}) {
            Sprite& wall = addBox(stage, "wall", {0, 0, Stage::WIDTH, Stage::HEIGHT}, colour);
            wall.setAlpha(0.3);
            stage.setChildIndex(wall, 1);
        }
        // Two levels, so that a test can hide, filter or restack the layer while the popup inside
        // it is scaled on its own.
        layer = &stage.addNew<Sprite>();
        popup = &layer->addNew<Sprite>();
        dimmer = &addBox(*popup, "dimmer", {0, 0, Stage::WIDTH, Stage::HEIGHT}, 0x000000);
        dimmer->setAlpha(0.5);
        addBox(*popup, "panel", {60, 200, 520, 700}, 0xF3E6C4);
        runtime->render();
    }

    // Scales the popup together with its dimmer, which covers the stage, and so makes the wide
    // change that an underlay is made for. The scale carries on from 1 in steps of 0.01, so no two
    // calls leave the same size.
    void grow() {
        scale += 0.01;
        popup->setScale(scale);
    }

    /// Draws the frame, then everything afresh on a canvas of its own, which leaves the renderer as it was, and
    /// compares.
    void expectSameAsDrawnAfresh(const char* change, bool overUnderlay) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(runtime->render());
        // The pixels cannot tell whether the shortcut was taken, being the same either way, so the
        // renderer is asked.
        EXPECT_EQ(runtime->renderer().drewOverUnderlay(), overUnderlay);
        // As large as the display, which may be wider than the stage, and shifted by its offset so
        // that the pixels line up. The stage is not marked dirty here: that gives a frame without
        // an underlay, as the case "ask for everything" shows, and the cases rely on the
        // renderer's state living on.
        BitmapData afresh(stage.displayWidth(), stage.displayHeight(), false);
        Canvas(afresh).drawContent(stage, Matrix::translation(stage.displayOffset().x, stage.displayOffset().y));
        int differing = 0;
        for (int y = 0; y < afresh.height(); ++y) {
            for (int x = 0; x < afresh.width(); ++x)
                differing += afresh.getPixel32(x, y) != runtime->display().getPixel32(x, y);
        }
        EXPECT_EQ(differing, 0);
    }

    Sprite* layer;
    Sprite* popup;
    Sprite* dimmer;
    double scale = 1;
};

TEST_F(UnderlayTest, APopupOverAStillSceneIsDrawnOverWhatLiesBelowItAsDrawnWhole) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool overUnderlay;
    };
    // Small changes below the popup leave the underlay in use. Hiding the popup, sinking it below
    // its neighbours, taking it away or asking for everything gives a frame without one, and where
    // the popup then comes back or grows, it is drawn over an underlay again.
    const Case cases[] = {
        {"grow it", [&] { grow(); }, true},
        {"grow it again", [&] { grow(); }, true},
        {"move below it", [&] { icon->setPosition(300, 700); }, true},
        {"write below it while it grows",
         [&] {
             label->setText("鑑定額 98,000");
             grow();
         },
         true},
        {"move a mask below it", [&] { window->setPosition(40, 30); }, true},
        {"paint on a picture shown twice below it",
         [&] {
             board->fillRect({10, 10, 20, 20}, 0xFFFFFFFF);
         },
         true},
        {"fade it", [&] { popup->setAlpha(0.6); }, true},
        {"add below it",
         [&] {
             // Added on top, then moved down to index 1 before anything is drawn, so it first
             // appears below the popup.
             stage.setChildIndex(addBox(stage, "new", {500, 900, 30, 30}, 0x00FF00), 1);
         },
         true},
        {"grow it after", [&] { grow(); }, true},
        {"remove below it", [&] { spare->removeFromParent(); }, true},
        {"grow it once more", [&] { grow(); }, true},
        {"move a neighbour from below it to over it", [&] { stage.setChildIndex(*icon, stage.numChildren() - 1); },
         true},
        {"grow it with one over it", [&] { grow(); }, true},
        {"move it below its neighbours", [&] { stage.setChildIndex(*layer, 1); }, false},
        {"move it back over them", [&] { stage.setChildIndex(*layer, stage.numChildren() - 1); }, true},
        {"grow it back on top", [&] { grow(); }, true},
        {"blur what holds it",
         [&] {
             layer->setFilters({BlurFilter{2, 2}});
         },
         true},
        {"grow it blurred", [&] { grow(); }, true},
        {"unblur what holds it", [&] { layer->setFilters({}); }, true},
        {"grow it unblurred", [&] { grow(); }, true},
        {"hide it", [&] { popup->setVisible(false); }, false},
        {"show it", [&] { popup->setVisible(true); }, true},
        {"grow it shown", [&] { grow(); }, true},
        {"ask for everything", [&] { stage.markDirty(); }, false},
        {"grow it after everything", [&] { grow(); }, true},
        {"take it away", [&] { popup->removeFromParent(); }, false},
    };
    for (const auto& [name, change, overUnderlay] : cases) {
        change();
        expectSameAsDrawnAfresh(name, overUnderlay);
    }
}

TEST_F(UnderlayTest, TheUnderlayGoesOnceThePopupHasSettledUnlessItsBackdropStays) {
    Sprite& button = addBox(*popup, "button", {100, 800, 80, 40}, 0xC9A24B);
    const struct {
        const char* name;
        double dimmed;  ///< the share of the stage's height that the dimmer covers
        bool stays;
    } cases[] = {{"over a backdrop", 1, true}, {"over a dimmed band", 0.55, false}};
    for (const auto& [name, dimmed, stays] : cases) {
        SCOPED_TRACE(name);
        // At 1 the dimmer covers the stage and the underlay has to outlast the two seconds; at
        // 0.55 it leaves the lower part open and the underlay has to go.
        dimmer->setScaleY(dimmed);
        stage.markDirty();
        runtime->render();
        grow();
        expectSameAsDrawnAfresh("grow it", true);
        // Small changes over it for two seconds of frames, then none.
        for (int frame = 0; frame < 2 * Stage::DEFAULT_FRAME_RATE; ++frame) {
            // The alpha differs from the frame before on every pass, so there is something to draw
            // each time.
            button.setAlpha(frame % 2 ? 1 : 0.8);
            runtime->render();
            EXPECT_TRUE(runtime->renderer().drewOverUnderlay()) << "frame " << frame;
        }
        runtime->render();
        // The icon lies below the popup and moves just 4 pixels. That is too little to bring a new
        // underlay, as the band's case expects none, so the result tells whether the old one is
        // still there.
        icon->setX(icon->x() + 4);
        expectSameAsDrawnAfresh("a change after two seconds", stays);
        grow();
        expectSameAsDrawnAfresh("a wide change", true);
    }
}

/// A lesson's layer over the scene: a dimmer over the whole stage and a box of text, which stay while popups open and
/// close below them and the scene changes.
TEST_F(UnderlayTest, AnUnderlayIsKeptBelowALayerThatStaysAndSplitAgainWhereAWideChangeLiesBelowIt) {
    layer->setVisible(false);
    // Added after the layer, so the lesson lies over the popup and both lie over the scene.
    Sprite& lesson = stage.addNew<Sprite>();
    lesson.setVisible(false);
    Sprite& shade = addBox(lesson, "shade", {0, 0, Stage::WIDTH, Stage::HEIGHT}, 0x000000);
    shade.setAlpha(0.4);
    Sprite& words = addBox(lesson, "words", {40, 900, 560, 160}, 0xFFFFFF);
    runtime->render();
    const auto still = [&] {
        // Longer than the two seconds after which the test above finds an underlay gone over a
        // band; below the lesson's full dimmer it has to be kept.
        for (int frame = 0; frame < 3 * Stage::DEFAULT_FRAME_RATE; ++frame) runtime->render();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool overUnderlay;
    };
    // Closing the popup, changing the display's size or replacing the scene gives a frame without
    // an underlay; the lesson's next step, wide because its shade covers the stage, brings one
    // back.
    const Case cases[] = {
        {"show the lesson", [&] { lesson.setVisible(true); }, true},
        {"its words change after three seconds",
         [&] {
             still();
             words.setAlpha(0.9);
         },
         true},
        {"its next step dims less", [&] { shade.setAlpha(0.3); }, true},
        {"a popup opens under it",
         [&] {
             layer->setVisible(true);
             grow();
         },
         true},
        {"the popup grows under it", [&] { grow(); }, true},
        {"a box moves below both", [&] { icon->setPosition(300, 700); }, true},
        {"a box comes below both",
         [&] {
             stage.setChildIndex(addBox(stage, "new", {500, 900, 30, 30}, 0x00FF00), 2);
         },
         true},
        {"a box goes from below both", [&] { spare->removeFromParent(); }, true},
        {"the lesson dims more over the popup", [&] { shade.setAlpha(0.5); }, true},
        {"the popup closes under it", [&] { layer->setVisible(false); }, false},
        {"the lesson's next step", [&] { shade.setAlpha(0.4); }, true},
        {"the popup opens again", [&] { layer->setVisible(true); }, true},
        {"the popup goes from under it for good", [&] { popup->removeFromParent(); }, false},
        {"the lesson's step after", [&] { shade.setAlpha(0.3); }, true},
        {"the display grows", [&] { stage.setDisplaySize(Stage::WIDTH + 60, Stage::HEIGHT + 80); }, false},
        {"the lesson's step on the wider display", [&] { shade.setAlpha(0.4); }, true},
        {"the scene below changes whole",
         [&] {
             stage.getChildAt(0).setAlpha(0.8);
             for (const std::uint32_t colour : {0x203A4Cu, 0x3D5A26u}) {
                 stage.getChildAt(1).removeFromParent();
                 Sprite& wall = addBox(stage, "new wall", {0, 0, Stage::WIDTH, Stage::HEIGHT}, colour);
                 wall.setAlpha(0.3);
                 stage.setChildIndex(wall, 1);
             }
         },
         false},
        {"the lesson's step over the new scene", [&] { shade.setAlpha(0.3); }, true},
        {"the lesson goes", [&] { lesson.removeFromParent(); }, false},
    };
    for (const auto& [name, change, overUnderlay] : cases) {
        change();
        expectSameAsDrawnAfresh(name, overUnderlay);
    }
}

TEST_F(UnderlayTest, APopupOpeningWhileAnIconAtTheBottomMovesIsDrawnOverAnUnderlay) {
    layer->setVisible(false);
    runtime->render();
    // The opening and the move share one frame, so the underlay has to take in the icon's new
    // place as well.
    layer->setVisible(true);
    icon->setX(44);
    expectSameAsDrawnAfresh("open it while the icon moves", true);
    icon->setX(48);
    grow();
    expectSameAsDrawnAfresh("grow it while the icon moves", true);
}

TEST_F(UnderlayTest, AnUnderlayStartedFromTheDisplayHoldsWhatLiesBelowAsDrawnAfresh) {
    // The popup opens over the display as last drawn, which the underlay starts from: what lay over the popup's
    // place there, and what changes below it in the same frame, is drawn again in it.
    Sprite& over = addBox(stage, "over", {80, 300, 200, 90}, 0x259DA1);
    over.setAlpha(0.6);
    // The wings that a wider display shows beside the stage lie over everything, just off this one.
    auto wing = std::make_shared<BitmapData>(120, Stage::HEIGHT, true, 0xFF6A4A2A);
    stage.addNew<Bitmap>(wing, true).setX(Stage::WIDTH);
    Bitmap& left = stage.addNew<Bitmap>(wing, true);
    // Mirrored about x = 0, the picture reaches from -120 to 0, just off the left side, as its
    // twin begins just off the right one.
    left.setScaleX(-1);
    const struct {
        const char* name;
        std::function<void()> before;  ///< in the frame before the opening
        std::function<void()> with;    ///< in the opening's frame
    } cases[] = {
        {"over a still scene", [] {}, [] {}},
        {"as a box over it fades", [] {}, [&] { over.setAlpha(0.3); }},
        {"as a box over it goes", [] {}, [&] { over.setVisible(false); }},
        {"as a glow over it goes", [&] { stage.setChildIndex(*glowing, stage.numChildren() - 1); },
         [&] { glowing->setVisible(false); }},
        {"as a glow over it moves", [&] { stage.setChildIndex(*glowing, stage.numChildren() - 1); },
         [&] { glowing->setPosition(100, 320); }},
        {"as a text below it changes", [] {}, [&] { label->setText("鑑定額 3,400"); }},
        {"as a box below it moves", [] {}, [&] { icon->setPosition(200, 500); }},
        {"as a box from over it goes below it", [] {}, [&] { stage.setChildIndex(over, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what earlier cases changed in the box and the glow. The label's words and the
        // icon's place are not restored, which does no harm, as the comparison draws the scene as
        // it stands.
        layer->setVisible(false);
        over.setVisible(true);
        over.setAlpha(0.6);
        stage.setChildIndex(over, stage.numChildren() - 1);
        glowing->setVisible(true);
        glowing->setPosition(400, 600);
        stage.setChildIndex(*glowing, 4);
        // Two seconds of frames let the last underlay go.
        for (int frame = 0; frame <= 2 * Stage::DEFAULT_FRAME_RATE + 1; ++frame) runtime->render();
        // Runs ahead of the full drawing, so the display that the underlay starts from already
        // shows it; c.with() falls into the opening's own frame.
        c.before();
        stage.markDirty();
        runtime->render();
        layer->setVisible(true);
        c.with();
        expectSameAsDrawnAfresh("open it", true);
        grow();
        expectSameAsDrawnAfresh("grow it", true);
    }
}

TEST_F(UnderlayTest, APopupOfMoreRowsThanTheSceneBelowItHoldsIsDrawnOverAnUnderlay) {
    // As a full bag: what lies below is drawn once, however much lies over it.
    for (int row = 0; row < 40; ++row) {
        // Two hundred boxes inside the panel: the last row begins at 220 + 39 × 16 = 844 and ends
        // at 856, above the panel's lower edge at 900.
        for (int column = 0; column < 5; ++column) {
            addBox(*popup, "row", {80.0 + column * 100, 220.0 + row * 16, 90, 12}, 0x8A6D3B);
        }
    }
    stage.markDirty();
    runtime->render();
    grow();
    expectSameAsDrawnAfresh("grow it", true);
    grow();
    expectSameAsDrawnAfresh("grow it again", true);
}

TEST_F(UnderlayTest, APopupOverAMovingSceneHasNoUnderlay) {
    // Small boxes below it that together cover a third of the stage, all moving while it grows.
    std::vector<Sprite*> boxes;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Twenty boxes of 110 by 110, 242000 pixels in all; they do not overlap, since the
            // steps of 150 and 210 exceed their size.
            Sprite& box = addBox(stage, "box", {20.0 + column * 150, 40.0 + row * 210, 110, 110}, 0x259DA1);
            stage.setChildIndex(box, 1);
            boxes.push_back(&box);
        }
    }
    for (int frame = 0; frame < 3; ++frame) {
        // Every box moves in the same frame in which the popup grows, so a kept picture of the
        // scene would be out of date each time; the third frame still has to do without one.
        for (Sprite* box : boxes) box->setX(box->x() + 1);
        grow();
        expectSameAsDrawnAfresh(("frame " + std::to_string(frame)).c_str(), false);
    }
}

}  // namespace
}  // namespace rt
