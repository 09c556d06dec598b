/*
 * Checks how consent settings and the player's answer decide whether personal data may be
 * collected and whether a dialog is due. The first test reads the results straight after
 * Configure; the others start the SDK, load the dialog, run frames past its 0.5 s delay and
 * compare the recorded events. Settings go in through Configure before StartSdk, because the
 * delays and failures they describe are acted out by later frames.
 */
#include "AdFixture.h"

namespace engine::ads::test {
namespace {

using Strings = std::vector<std::string>;

struct ConsentCase {
    Applicability gdpr;
    ConsentStatus status;
    bool canCollect;
    bool shouldShow;
};

TEST_F(AdFixture, ConsentStateFollowsApplicabilityAndStatus) {
    const ConsentCase cases[] = {
        {Applicability::Yes, ConsentStatus::Unknown, false, true},
        {Applicability::Yes, ConsentStatus::Consented, true, false},
        {Applicability::Yes, ConsentStatus::Denied, false, false},
        {Applicability::No, ConsentStatus::Unknown, true, false},
        {Applicability::No, ConsentStatus::DoNotTrack, false, false},
        {Applicability::Undetermined, ConsentStatus::Unknown, false, false},
    };
    // Each row reconfigures the same SDK, so it replaces the state left by the row before. These
    // queries work without Initialize.
    for (const ConsentCase& c : cases) {
        AdSettings s = TestSettings();
        s.gdprApplicable = c.gdpr;
        s.consentStatus = c.status;
        sdk->Configure(s);
        SCOPED_TRACE(std::string(ToString(c.gdpr)) + "/" + ToString(c.status));
        EXPECT_EQ(sdk->CanCollectPersonalInfo(), c.canCollect);
        EXPECT_EQ(sdk->ShouldShowConsentDialog(), c.shouldShow);
        EXPECT_EQ(sdk->IsGdprApplicable(), c.gdpr);
        EXPECT_EQ(sdk->CurrentConsentStatus(), c.status);
    }
    EXPECT_STREQ(ToString(Applicability::Undetermined), "");
}

TEST_F(AdFixture, ConsentDialogLoadsShowsAndTheAnswerChangesTheStatus) {
    AdSettings s = TestSettings();
    s.gdprApplicable = Applicability::Yes;
    sdk->Configure(s);
    StartSdk();
    sdk->ShowConsentDialog();  // not loaded yet: nothing
    EXPECT_FALSE(sdk->fullScreen().shown());
    sdk->LoadConsentDialog();
    Run(0.5f);
    EXPECT_TRUE(sdk->IsConsentDialogReady());
    sdk->ShowConsentDialog();
    ASSERT_EQ(sdk->fullScreen().kind, FullScreenAd::Kind::ConsentDialog);
    Run(0.1f);
    const ScreenRect accept = sdk->fullScreen().acceptButton;
    // The middle of the button is (min + max) / 2. Tap merely queues the touch, so the answer is
    // looked for after the next Run.
    Tap((accept.min + accept.max) * 0.5f);
    Run(0.2f);
    EXPECT_FALSE(sdk->fullScreen().shown());
    EXPECT_EQ(sdk->CurrentConsentStatus(), ConsentStatus::Consented);
    EXPECT_FALSE(sdk->ShouldShowConsentDialog());
    EXPECT_EQ(seen, (Strings{"ConsentDialogLoaded", "ConsentDialogShown",
                             "ConsentStatusChanged Unknown Consented True"}));
}

TEST_F(AdFixture, SimulatedPlayerDeclinesTheConsentDialog) {
    AdSettings s = TestSettings();
    s.gdprApplicable = Applicability::Yes;
    s.consentAnswer = false;
    sdk->Configure(s);
    StartSdk();
    sdk->LoadConsentDialog();
    Run(0.5f);
    sdk->ShowConsentDialog();
    // No tap is made: with consentAnswer set to false, the answer comes by itself within 1.2 s of
    // showing.
    Run(1.2f);
    EXPECT_EQ(seen, (Strings{"ConsentDialogLoaded", "ConsentDialogShown",
                             "ConsentStatusChanged Unknown Denied False"}));
}

TEST_F(AdFixture, ConsentDialogThatFailsToLoadReportsItsError) {
    AdSettings s = TestSettings();
    s.consentDialogFailure = "dialog unavailable";
    sdk->Configure(s);
    StartSdk();
    sdk->LoadConsentDialog();
    Run(0.5f);
    EXPECT_FALSE(sdk->IsConsentDialogReady());
    // A failed load reports the configured text in place of the loaded event, not in addition to
    // it.
    EXPECT_EQ(seen, Strings{"ConsentDialogFailed dialog unavailable"});
}

}  // namespace
}  // namespace engine::ads::test
