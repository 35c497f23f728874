#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace platform {

// One engine's backend of a service: the headless stand-in until a platform installs its own,
// never null, and shared with whoever installed it. Each service's SetBackend installs here and
// adds what that service needs besides.
template <class Backend>
class BackendSlot {
  public:
    BackendSlot(const char* service, std::shared_ptr<Backend> standIn)
        : service_(service), backend_(std::move(standIn)) {}

    // Throws ArgumentError, naming the service, on none; the backend in place then stays.
    void Install(std::shared_ptr<Backend> backend) {
        if (!backend) {
            throw ArgumentError(std::string(service_) + "::SetBackend needs a backend");
        }
        backend_ = std::move(backend);
    }

    Backend& operator*() const { return *backend_; }
    Backend* operator->() const { return backend_.get(); }

  private:
    const char* service_;
    std::shared_ptr<Backend> backend_;
};

}  // namespace platform
