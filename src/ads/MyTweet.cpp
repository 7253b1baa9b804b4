/*
 * Chooses by device where the advertising id comes from.
 */
#include "ads/MyTweet.h"

#include "ads/TweetANE.h"
#include "ads/TweetANEiOS.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"

MyTweet::MyTweet(const std::string& serverDomain, const std::string& gameName, const std::string& prefix)
    : domain(serverDomain),
      appName(gameName),
      appPrefix(prefix),
      android_(std::make_unique<TweetANE>()),
      iOS_(std::make_unique<TweetANEiOS>()) {}

MyTweet::~MyTweet() = default;

std::string MyTweet::get_ad_id() const {
    const rt::Device& device = rt::runtime().device();
    // The desktop must be asked first: the next test only tells iOS from the rest and would send
    // it to the Android variant.
    if (device.isDesktop()) return DESKTOP_AD_ID;
    if (!device.isIOS()) return android_->get_adid();
    return iOS_->get_adid();
}
