#pragma once

// Sign-in, registration and password recovery, and the is-authorised flag.
class AuthService {
public:
    bool isAuthorised() const { return m_isAuthorised; }

private:
    bool m_isAuthorised = false;
};
