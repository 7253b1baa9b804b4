#include "ads/MyDB.h"

#include "platform/event/ErrorEvent.h"
#include "platform/net/ServerURL.h"
#include "state/MySqlLite.h"
#include "state/MyUtil.h"

MyDB::MyDB() {
    loader_.addEventListener(rt::Event::COMPLETE, {this, &MyDB::_complete});
    loader_.addEventListener(rt::ErrorEvent::IO_ERROR, {this, &MyDB::_error});
}

void MyDB::_install(const std::string& domain, const std::string& prefix, MySqlLite& store, int os) {
    if (install_chu == 1) return;
    install_chu = 1;
    so = &store;
    const std::string query = "?ram=" + std::to_string(MyUtil::xGetRandomQuery(1, 99999)) + "&os=" + std::to_string(os);
    loader_.load(rt::serverURL(domain, "/install/" + prefix + "_install.php" + query), TIMEOUT_MS, MAX_ANSWER_BYTES);
}

void MyDB::_complete() {
    install_chu = 0;
    loader_.close();
    // Only a success counts: a server that answers with an error or with garbage has not recorded the install.
    if (!loader_.succeeded()) return;
    so->data["install"] = 1;
    so->flush();
}

void MyDB::_error() {
    install_chu = 0;
    loader_.close();
}
