#include "platform/net/URLLoader.h"

#include "platform/Runtime.h"
#include "platform/event/ErrorEvent.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Scheduler.h"

namespace rt {

void URLLoader::load(const std::string& url, double timeoutMs) {
    request_ = std::make_unique<Object>();
    data_.clear();
    runtime().http().get(url, *request_, [this](HttpClient::Answer answer) {
        close();
        if (answer.error) {
            dispatchEvent(ErrorEvent(*answer.error));
            return;
        }
        data_ = std::move(answer.body);
        dispatchEvent(Event(Event::COMPLETE));
    });
    runtime().scheduler().callLater(timeoutMs, *request_, [this] {
        close();
        dispatchEvent(ErrorEvent("the request timed out", true));
    });
}

}  // namespace rt
