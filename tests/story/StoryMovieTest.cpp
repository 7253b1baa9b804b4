/*
 * Plays the story movies, their reward and fund dialogs and the connector's typed line on a manual
 * clock, and checks at which frames they stop, what they show and what they leave in the saved
 * state. A movie runs either inside a StoryPlayer, through the fixture's `open`, or bare in a
 * HostedMovie that calls its loop itself. Both ways hang their work on the scene's `eachFrame`,
 * which holds one callback, so whichever was set last is the one that advances. The expected
 * numbers are timeline frames, so a change to a movie's timeline moves them.
 */
#include "media/SoundMaster.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/Pro.h"
#include "state/SPItemData.h"
#include "story/Drawn.h"
#include "story/IFStoryMC.h"
#include "story/NoticeChapterDialog.h"
#include "story/NoticeFundDialog.h"
#include "story/StoryConnector.h"
#include "story/StoryMovies.h"
#include "story/StoryPlayer.h"
#include "support/ExpectedImage.h"
#include "support/StoryWatch.h"

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A story player in the probe scene, watched frame by frame on the manual clock.
struct StoryMovieTest : ShellTest {
    // Makes the player in the fixture's slot, sets it up, hooks its loop to the scene's frames and
    // then shows it. It steps no frame itself, so a test sees the movie exactly as setup and
    // showing left it. It may be called again in the same test to start another showing.
    StoryPlayer& open(int chapter, int type, bool replay = false) {
        scene().ensurePop(player);
        player->setup(chapter, type, replay);
        scene().eachFrame = [this] { player->play_loop(); };
        scene().callPop(*player);
        return *player;
    }
    // Needs an earlier `open`, and a player that still has its movie. Code that steps frames has
    // to test `player->movie()` first, as `tappedStops` does.
    IFStoryMC& movie() { return *player->movie(); }
    /// Taps the movie every frame up to `last`, and the frames at which it stood still while tapped: where it
    /// waited for the tap. The dialogs are closed at once.
    std::vector<int> tappedStops(int last) {
        // Plays on from wherever the movie now is, so calls can follow each other with a growing
        // `last`. There is no limit on the frames, so `last` must be a frame that the movie gets
        // to.
        std::vector<int> stops;
        int before = 0;
        while (player->movie() && movie().currentFrame() < last) {
            // A dialog object can outlive its closing, so its presence is not enough: `isStart`
            // tells whether it is open now. The OK tap is repeated on each pass until the dialog
            // has closed.
            if (auto* dialog = movie().rewardDialog(); dialog && dialog->isStart) {
                driver->step(2);
                driver->tap("NoticeChapterDialog.ok_btn");
            } else if (auto* fund = movie().fundDialog(); fund && fund->isStart) {
                driver->step(2);
                driver->tap("NoticeFundDialog.ok_btn");
            } else {
                driver->tap({320, 600});
            }
            // Read after the dialog's two extra steps, so that the comparison below spans exactly
            // one step. Read at the top of the loop, it would miss a stop whenever the movie moved
            // during those steps.
            before = movie().currentFrame();
            driver->step();
            // The step may have ended the movie, so the player is asked for it again before its
            // frame is read.
            if (player->movie() && movie().currentFrame() == before) stops.push_back(before);
        }
        // Joins only neighbouring repeats: 159, 159, 188 becomes 159, 188. A stop that the movie
        // came back to later would still be listed a second time.
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        return stops;
    }
    std::shared_ptr<StoryPlayer> player;
};

TEST_F(StoryMovieTest, AMovieIsLookedUpOnlyAmongTheGamesOwn) {
    for (const char* name :
         {"stories.Pattern_0", "stories.Pattern_1", "stories.Pattern_2", "stories.Pattern_3", "stories.BadEnd_1"}) {
        EXPECT_EQ(StoryMovies::create(name)->currentFrame(), 1) << name;
    }
    // The message has to carry the rejected name, so that a wrong entry can be found from the
    // error alone.
    EXPECT_THAT([] { StoryMovies::create("stories.Pattern_9"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("stories.Pattern_9")));
    std::shared_ptr<StoryPlayer> popup;
    scene().ensurePop(popup);
    // The 2 is a movie type that setup refuses. The player is made but never shown, since the
    // error has to come from setup.
    EXPECT_THAT([&] { popup->setup(1, 2); }, ThrowsMessage<std::invalid_argument>(HasSubstr("MOVIETYPE")));
}

TEST_F(StoryMovieTest, TheFirstChapterStoryWaitsAtItsStopsOpensBothDialogsAndGoesOnByItselfAfterThem) {
    StoryPlayer& story = open(1, StoryPlayer::TYPE_STORY);
    EXPECT_FALSE(driver->isVisible("StoryPlayer.skip_btn")) << "a first showing";
    EXPECT_EQ(story.reward()->effect, "COMMAND4");
    EXPECT_EQ(movie().child("chapter_mc").currentFrame(), 2);
    EXPECT_EQ(movie().child("nimotu.present_mc").currentLabel(), "COMMAND4");

    // No stop lies before 159, so without a tap a hundred steps move the movie a hundred frames: 2
    // + 100 = 102.
    driver->step(100);
    EXPECT_EQ(movie().currentFrame(), 102) << "it starts from its second frame";
    // The last two stops are those of the dialogs: 1051 is the reward's and 1054 the funds'.
    // Nothing after 1054 waits for a tap, so the movie runs on to its end from there.
    EXPECT_THAT(tappedStops(1197), ElementsAreArray({159, 188, 385, 400, 466, 861, 926, 1051, 1054}));
    EXPECT_EQ(movie().got_dialog_flg, 1);
    EXPECT_EQ(movie().got_fund_flg, 1);
    driver->step(2);
    EXPECT_TRUE(story.isComplete());
}

TEST_F(StoryMovieTest, AReplayStandsOneFrameAtTheRewardPassesTheFundsAndOpensNoDialog) {
    open(1, StoryPlayer::TYPE_STORY, true);
    EXPECT_TRUE(driver->isVisible("StoryPlayer.skip_btn"));
    // The same list as in a first showing but for 1054, the funds' stop. 1051 stays in it because
    // the movie still stands there for a frame, though no dialog opens.
    EXPECT_THAT(tappedStops(1197), ElementsAreArray({159, 188, 385, 400, 466, 861, 926, 1051}));
    EXPECT_EQ(movie().rewardDialog(), nullptr);
    EXPECT_EQ(movie().fundDialog(), nullptr);
}

TEST_F(StoryMovieTest, TheOpeningWaitsForATapAfterItsFundsAndPlaysOnAtOnceAfterItsReward) {
    // The opening's flag is kept both in the day's data and in the archives. Both begin at 0 here,
    // and finishing the movie has to set both to 1.
    daily().setOpFlg(0);
    manager().archives->setOpFlg(0);
    StoryPlayer& story = open(0, StoryPlayer::TYPE_OP);
    EXPECT_FALSE(driver->isVisible("StoryPlayer.skip_btn")) << "the first opening ever";
    // The neighbours 284 and 285 are the funds' dialog and the tap awaited after it. The reward's
    // dialog has no such second stop behind it.
    EXPECT_THAT(tappedStops(983), ElementsAreArray({94, 159, 284, 285, 354, 399, 493, 502, 534, 603, 649, 721}));
    // A closed dialog is still there to be asked; only its `isStart` has dropped.
    EXPECT_EQ(movie().fundDialog()->isStart, false);
    driver->step(2);
    EXPECT_TRUE(story.isComplete());
    EXPECT_EQ(daily().op_flg(), 1);
    EXPECT_EQ(manager().archives->op_flg(), 1);

    open(0, StoryPlayer::TYPE_OP);
    EXPECT_TRUE(driver->isVisible("StoryPlayer.skip_btn")) << "a later new game's opening";
}

TEST_F(StoryMovieTest, TheOpeningsDialogsShowTheToolsAndTheFirstChaptersFunds) {
    daily().setOpFlg(0);
    open(0, StoryPlayer::TYPE_OP);
    tappedStops(290);
    // The opening runs as chapter 0 but announces the money of chapter 1, so the expected sum
    // comes from that chapter's mission data.
    EXPECT_EQ(movie().CHAPTER_FUND, app().pro->getChapterMissionData(1)->getBaseFund(0));
    // Goes on from about frame 290, where the call before left off, and passes the reward's dialog
    // on the way. The title can still be read once that dialog is closed.
    tappedStops(540);
    EXPECT_EQ(movie().rewardDialog()->child<rt::TextField>("dialog._in.title_txt").text(),
              NoticeChapterDialog::DEFAULT_NAME);
}

TEST_F(StoryMovieTest, ASecondShowingOfAToolsStoryShowsTheCouponAndADistrictsItsOwnItem) {
    // A record of 7 makes chapter 1 count as cleared too. Its tool then gives way to the coupon,
    // while chapter 7 keeps its own item although it is cleared as well. A replay ignores the
    // record and shows what the first showing gave.
    manager().archives->setClearChapterRecord(7);
    EXPECT_EQ(open(1, StoryPlayer::TYPE_STORY).reward()->effect, "COUPON");
    EXPECT_TRUE(driver->isVisible("StoryPlayer.skip_btn"));
    EXPECT_EQ(open(7, StoryPlayer::TYPE_STORY).reward()->effect, "MAP2");
    EXPECT_EQ(open(1, StoryPlayer::TYPE_STORY, true).reward()->effect, "COMMAND4") << "a replay";
}

TEST_F(StoryMovieTest, TheParcelsMessageNamesWhatTheParcelHolds) {
    // Looks the field up through `movie()` on each call, so after a second `open` it reads the new
    // movie's text and not the old one's.
    const auto message = [this] { return movie().child<rt::TextField>("nimotu.message.sentence.story_txt").text(); };
    open(1, StoryPlayer::TYPE_STORY);
    EXPECT_THAT(message(), HasSubstr("布"));
    manager().archives->setClearChapterRecord(1);
    open(1, StoryPlayer::TYPE_STORY);
    EXPECT_THAT(message(), HasSubstr("クーポン"));
    EXPECT_THAT(message(), testing::Not(HasSubstr("布")));
}

TEST_F(StoryMovieTest, TheLastChaptersStoryLeavesTheMoneyAsItIs) {
    daily().setChapter(30);
    daily().setMoney(12345);
    open(30, StoryPlayer::TYPE_STORY);
    tappedStops(534);
    EXPECT_EQ(movie().CHAPTER_FUND, 0);
    // With a fund of 0 the step to the next chapter still moves the chapter from 30 to 31, but
    // must leave the 12345 untouched.
    app().toNextChapter();
    EXPECT_EQ(daily().chapter(), 31);
    EXPECT_EQ(daily().money(), 12345);
}

TEST_F(StoryMovieTest, TheLastChaptersStoryOpensNoDialog) {
    open(30, StoryPlayer::TYPE_STORY);
    EXPECT_THAT(tappedStops(534), ElementsAreArray({159, 223, 348}));
    EXPECT_EQ(movie().rewardDialog(), nullptr);
}

TEST_F(StoryMovieTest, ASuspendInTheMiddleOfAMovieResumesOnTheSameFrame) {
    open(1, StoryPlayer::TYPE_STORY);
    // Brings the movie to about frame 122, short of its first stop at 159. It is therefore playing
    // when it is suspended, and a frozen frame cannot be mistaken for an ordinary stop.
    driver->step(120);
    const int frame = movie().currentFrame();
    driver->deactivate();
    // Time passes while the program is inactive. None of it may be made up for in frames
    // afterwards: the movie is on the same frame after waking and one further after one step.
    driver->sleep(60);
    driver->activate();
    EXPECT_EQ(movie().currentFrame(), frame);
    driver->step();
    EXPECT_EQ(movie().currentFrame(), frame + 1);
}

TEST_F(StoryMovieTest, TheConnectorDropsTapsWhileItFadesInCompletesTheLineOnATapAndHandsOver) {
    std::shared_ptr<StoryConnector> connector;
    scene().ensurePop(connector);
    connector->setup("たしかに受け取りました");
    scene().eachFrame = [&] { connector->play_loop(); };
    connector->_start();
    // Taps on every frame of the fade. Had one been taken, the status would have left IDLE early.
    for (int frame = 0; frame < 80; ++frame) {
        driver->tap({320, 600});
        driver->step();
    }
    EXPECT_EQ(connector->status, StoryConnector::IDLE) << "the fade of 3.6 s";
    // 80 + 7 = 87 frames, which is the 3.6 s fade at 24 frames a second: 86.4, rounded up to whole
    // frames.
    EXPECT_EQ(framesUntil([&] { return connector->status == StoryConnector::TYPING; }), 7);
    driver->step(2);
    // Tapped two frames into the typing, this completes the line at once instead of letting it be
    // typed out. The connector then holds the finished line for a while before it reports ready.
    driver->tap({320, 600});
    EXPECT_LT(framesUntil([&] { return connector->status == StoryConnector::WRITTEN; }), 3);
    const int written = framesUntil([&] { return connector->isReady(); });
    EXPECT_EQ(written, 61) << connector->wait_cnt << " " << connector->status;
}

TEST_F(StoryMovieTest, TheOpeningsDoorIsSilentWithEffectsOff) {
    // The loudest that the door's two sounds were heard at, from the door's opening to the movie's end.
    const auto doorVolume = [&] {
        // Starts below any volume, so -1 means that neither sound was heard at all and 0 that one
        // played silently. With effects on the result must be above 0, so the check also proves
        // that the door does sound in these frames.
        double loudest = -1;
        open(0, StoryPlayer::TYPE_OP, true);
        tappedStops(824);
        for (int frame = 0; frame < 40; ++frame) {
            for (const auto& channel : runtime->sound().playing()) {
                const std::string& name = channel->sound().name;
                if (name == "E19Sound" || name == "E18Sound") loudest = std::max(loudest, channel->volume());
            }
            driver->step();
        }
        // The lambda runs twice in this test, so the player is stopped before the next showing
        // opens.
        player->_stop();
        return loudest;
    };
    EXPECT_GT(doorVolume(), 0) << "with effects on";
    app().soundMaster->volOffSE();
    EXPECT_LE(doorVolume(), 0);
    app().soundMaster->volOnSE();
}

/// A movie hosted as its players host it, on a tap every frame, standing at one of its stops.
struct HostedMovie {
    // Does without a StoryPlayer: adds the movie to the scene, sets it up, gives it a fixed reward
    // whatever the chapter, starts it, and then runs its loop and its frame end on each scene
    // frame. The callback holds `this`, so the object must stay where it was made for as long as
    // frames are stepped.
    HostedMovie(ShellTest& host, const char* className, int chapter) : test(host) {
        movie = StoryMovies::create(className);
        test.scene().addChild(movie);
        movie->setup(chapter, true);
        movie->setClearReward(test.app().pro->getSPItemDBbyTag("COMMAND4"));
        movie->start();
        movie->addEvent();
        test.scene().eachFrame = [this] {
            movie->my_loop();
            movie->frameEnd();
        };
    }
    // The callback goes first, so that no later frame can run the loop of a movie that is removed
    // or destroyed.
    ~HostedMovie() {
        test.scene().eachFrame = nullptr;
        movie->_remove();
    }
    /// Taps on through the stops until the movie is on `frame`.
    bool reach(int frame) {
        for (int frames = 0; frames < 1500; ++frames) {
            // Being on the frame is enough here, even while the movie plays, so this also serves
            // for frames that are no stops. `standAt` asks for a standstill as well.
            if (movie->currentFrame() == frame) return true;
            if (!movie->isPlaying()) test.driver->tap({320, 600});
            test.driver->step();
        }
        return false;
    }
    /// Taps on until the movie stands at the stop `frame`.
    bool standAt(int frame) {
        for (int frames = 0; frames < 1500; ++frames) {
            if (movie->currentFrame() == frame && !movie->isPlaying()) return true;
            // Does not tap on the wanted frame, as that would send the movie on from the very stop
            // it should stand at. For a frame that is no stop the search gives up after 1500 steps
            // and returns false.
            if (movie->currentFrame() != frame && !movie->isPlaying()) test.driver->tap({320, 600});
            test.driver->step();
        }
        return false;
    }
    ShellTest& test;
    std::shared_ptr<IFStoryMC> movie;
};

TEST_F(StoryMovieTest, EachMovieLooksAsItShouldAtOneOfItsStops) {
    const struct {
        const char* movie;
        int chapter, frame;
        const char* image;
    } cases[] = {
        {"stories.Pattern_0", 0, 502, "story_opening_tools"},
        {"stories.Pattern_1", 1, 466, "story_chapter_parcel"},
        {"stories.Pattern_2", 3, 466, "story_pattern_2_parcel"},
        {"stories.Pattern_3", 30, 159, "story_pattern_3_knock"},
        {"stories.BadEnd_1", 1, 353, "story_bad_end_notice"},
    };
    for (const auto& [name, chapter, frame, image] : cases) {
        SCOPED_TRACE(name);
        HostedMovie hosted(*this, name, chapter);
        ASSERT_TRUE(hosted.standAt(frame));
        // The picture is taken a fixed twelve frames after the stop, so whatever still moves in it
        // is at the same point on each run.
        driver->step(12);
        EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), image));
    }
}

TEST_F(StoryMovieTest, TheDoorFillsItsDoorwayAndTheLoupesTapKeepsOffTheParcel) {
    // The doorway's opening in the painted room.
    const rt::Rectangle doorway{162, 302, 316, 560};
    for (const auto& [name, part] :
         {std::pair{"stories.Pattern_0", "door"}, {"stories.Pattern_1", "doa"}, {"stories.BadEnd_1", "doa"}}) {
        SCOPED_TRACE(name);
        HostedMovie hosted(*this, name, 1);
        // Measured before any step, so this is the door as the movie starts out. The part bears a
        // different name in the opening than in the other two movies.
        const rt::Rectangle door = hosted.movie->child(part).globalBounds();
        // The door may fall short of the opening by at most 6 pixels on a side: left edge up to
        // 168, top up to 308, right edge from 472 and bottom from 856. Overlapping the opening is
        // allowed.
        EXPECT_LE(door.x, doorway.x + 6);
        EXPECT_LE(door.y, doorway.y + 6);
        EXPECT_GE(door.x + door.width, doorway.x + doorway.width - 6);
        EXPECT_GE(door.y + door.height, doorway.y + doorway.height - 6);
    }
    HostedMovie opening(*this, "stories.Pattern_0", 0);
    ASSERT_TRUE(opening.standAt(502));
    driver->step(12);
    EXPECT_TRUE(opening.movie->child("tap2").visible());
    EXPECT_FALSE(
        opening.movie->child("tap2").globalBounds().intersects(opening.movie->child("nimotu.box").globalBounds()));
}

TEST_F(StoryMovieTest, ANarrationStandsInTheMiddleOfItsBox) {
    const struct {
        const char* movie;
        int frame;
        const char* box;
    } cases[] = {{"stories.Pattern_0", 98, "i1.box"}, {"stories.BadEnd_1", 60, "moji.box"}};
    for (const auto& [name, frame, path] : cases) {
        SCOPED_TRACE(name);
        HostedMovie hosted(*this, name, 1);
        ASSERT_TRUE(hosted.reach(frame));
        const rt::Rectangle box = hosted.movie->child(path).globalBounds();
        // The pale letters, inside the box's gold rule.
        const auto lines =
            drawn::inkBox(driver->screenshot(), {box.x + 10, box.y + 10, box.width - 20, box.height - 20},
                          [](drawn::Rgb pixel) { return pixel.r > 200 && pixel.b > 150; });
        ASSERT_TRUE(lines);
        // The gaps over and under the block of text. A difference of 6 means the block is 3 pixels
        // off the middle: gaps of 40 and 46, say, where 43 and 43 would be exact.
        const double above = lines->y - box.y, below = box.y + box.height - (lines->y + lines->height);
        EXPECT_NEAR(above, below, 6);
    }
}

TEST_F(StoryMovieTest, AParcelCastsItsShadowOnlyOnceItHasLanded) {
    for (const auto& [name, landing] : {std::pair{"StoryParcel", 33}, {"StoryToolsParcel", 39}}) {
        SCOPED_TRACE(name);
        rt::MovieClip parcel(name);
        for (const int before : {1, 2}) {
            parcel.gotoAndStop(before);
            rt::BitmapData picture(800, 800, true, 0);
            picture.draw(parcel, rt::Matrix::translation(400, 400));
            int painted = 0;
            // The picture starts fully transparent, so any pixel that is not 0 was painted by the
            // parcel, its shadow included.
            for (const std::uint32_t pixel : std::as_const(picture).pixels()) painted += pixel != 0;
            EXPECT_EQ(painted, 0) << "on frame " << before;
        }
        parcel.gotoAndStop(landing);
        rt::BitmapData picture(800, 800, true, 0);
        picture.draw(parcel, rt::Matrix::translation(400, 400));
        rt::DisplayObject& box = parcel.child("box");
        // The box's bounds are taken in the parcel's own coordinates, and the parcel was drawn 400
        // down, hence the 400 added here.
        const double boxBottom = 400 + box.boundsUnder(box.matrix()).y + box.boundsUnder(box.matrix()).height;
        int shadow = 0;
        // Looks down one column through the parcel's middle, just under the box. For a bottom at
        // 500 that is y from 504 to 519, 16 rows, of which at least 11 must be painted.
        for (int y = static_cast<int>(boxBottom) + 4; y < boxBottom + 20; ++y)
            shadow += picture.getPixel32(400, y) != 0;
        EXPECT_GT(shadow, 10) << "the shadow beneath the landed box";
    }
}

TEST_F(StoryMovieTest, TheRewardAndFundDialogsLookAsTheyShould) {
    open(1, StoryPlayer::TYPE_STORY);
    ASSERT_TRUE(watchStory(*driver, [&] { return movie().rewardDialog() && movie().rewardDialog()->isStart; }));
    driver->step(24);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_reward_dialog"));
    // The reward dialog is still open here, so the watching has to close it on the way to the
    // funds.
    ASSERT_TRUE(watchStory(*driver, [&] { return movie().fundDialog() && movie().fundDialog()->isStart; }));
    driver->step(24);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_fund_dialog"));
}

TEST_F(StoryMovieTest, DialogsMadeReadyAheadOpenAsTheyWouldFromNothing) {
    // Steps of the making ahead at the story's first stop: 1 reads a clip at least; from the step that builds the
    // reward dialog where `built`, each further one lays out or paints one of its texts at least; -1 runs it to its
    // end. `always` goes on a step every frame, the dialogs' own frames too, as the scene does on frames with time to
    // spare.
    const struct {
        const char* name;
        int steps;
        bool built = false;
        bool always = false;
    } cases[] = {
        {"opened from nothing", 0},
        {"opened while its clips are read", 1},
        {"opened once the dialog is built", 1, true},
        {"opened while its texts are made", 2, true},
        {"opened after", -1},
        {"made a step every frame", 0, false, true},
    };
    // The dialogs' first drawn frames, their growing and at rest, as the case opened them.
    std::vector<std::vector<std::uint32_t>> fromNothing;
    // The first case must stay first: its pictures are what the others are compared with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(1, StoryPlayer::TYPE_STORY);
        // The making ahead waits for the movie to stand at a stop, where its frames draw little.
        for (int before = 0; movie().currentFrame() != before;) before = movie().currentFrame(), driver->step();
        // Counted from the step that builds it, where the case says so.
        while (c.built && !driver->find("NoticeChapterDialog")) movie().getDialogsReady(0);
        // The step that built the dialog counts as the first, so `built` with 1 adds nothing and
        // with 2 adds one more. A count of -1 is never met, so the loop runs until nothing is left
        // to make.
        for (int step = c.built ? 1 : 0; step != c.steps && movie().getDialogsReady(0); ++step) {
        }
        // Takes the place of the callback that `open` set. The next case's `open` puts the plain
        // one back.
        if (c.always) scene().eachFrame = [this] { player->play_loop(), player->getDialogsReady(0); };
        // The movie gives out the dialog only once it has opened, even when the object is already
        // in the scene, where the driver can find it.
        EXPECT_EQ(movie().rewardDialog(), nullptr) << "none before its first opening";
        EXPECT_EQ(driver->find("NoticeChapterDialog") != nullptr, c.built || c.steps < 0) << "built ahead, hidden";
        std::vector<std::vector<std::uint32_t>> shots;
        const auto shoot = [&] {
            const auto pixels = driver->screenshot().pixels();
            shots.emplace_back(pixels.begin(), pixels.end());
        };
        // Asked anew at each call, because neither dialog is given out until its own opening. The
        // common base lets one loop handle both.
        const std::function<const Base_pop*()> dialogs[] = {[this] { return movie().rewardDialog(); },
                                                            [this] { return movie().fundDialog(); }};
        for (const auto& dialog : dialogs) {
            ASSERT_TRUE(watchStory(*driver, [&] { return dialog() && dialog()->isStart; }));
            // Shots at 1, 2, 5 and 25 frames after the dialog was seen open, so each case gives
            // eight pictures for its two dialogs.
            for (const int frames : {1, 1, 3, 20}) driver->step(frames), shoot();
        }
        if (fromNothing.empty()) fromNothing = shots;
        // Compared pixel for pixel, with no tolerance: making things ahead may change when the
        // work is done, but nothing that is seen.
        for (std::size_t shot = 0; shot < shots.size(); ++shot) EXPECT_TRUE(shots[shot] == fromNothing[shot]) << shot;
        EXPECT_TRUE(watchStory(*driver, [&] { return player->isComplete(); })) << "both dialogs close on OK";
        player->_stop();
    }
}

TEST_F(StoryMovieTest, TheConnectorTypesItsLineOverBlack) {
    std::shared_ptr<StoryConnector> connector;
    scene().ensurePop(connector);
    connector->setup("たしかに受け取りました");
    scene().eachFrame = [&] { connector->play_loop(); };
    connector->_start();
    ASSERT_GE(framesUntil([&] { return connector->status == StoryConnector::TYPING; }), 0);
    // No tap is given here, since one would complete the line and spoil the picture of the typing.
    driver->step(8);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_connector_typing"));
}

}  // namespace
