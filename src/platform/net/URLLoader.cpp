/*
 * Runs one HTTP GET against a time-out; both callbacks hang on the same owner object, so whichever
 * comes first releases it and calls off the other.
 */
#include "platform/net/URLLoader.h"

#include "platform/Runtime.h"
#include "platform/event/ErrorEvent.h"
#include "platform/net/HttpClient.h"
#include "platform/text/Utf8.h"
#include "platform/time/Scheduler.h"

namespace rt {

void URLLoader::load(const std::string& url, double timeoutMs, std::size_t maxBytes) {
    request_ = std::make_unique<Object>();
    data_.clear();
    status_ = 0;
    runtime().http().get(
        url, *request_,
        [this](HttpClient::Answer answer) {
            // Released before dispatching, so that a listener can call load again from its handler
            // without this answer closing the new request.
            close();
            status_ = answer.status;
            if (answer.error) {
                dispatchEvent(ErrorEvent(*answer.error));
                return;
            }
            data_ = std::move(answer.body);
            dispatchEvent(Event(Event::COMPLETE));
        },
        maxBytes);
    runtime().scheduler().callLater(timeoutMs, *request_, [this] {
        close();
        dispatchEvent(ErrorEvent("the request timed out", true));
    });
}

bool URLLoader::succeeded() const {
    // False at status 0 too, as after a time-out.
    return status_ >= 200 && status_ < 300 && utf8::isText(data_);
}

}  // namespace rt
