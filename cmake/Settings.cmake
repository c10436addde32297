# Settings of the build: compiled into one header, BuildConfig.h.
set(TDL_BACKEND_BASE_URL "https://library.tamsel.example/api/" CACHE STRING "Base address of the catalogue backend, ending in /api/")
set(TDL_DOWNLOAD_PAGE_URL "https://library.tamsel.example/download" CACHE STRING "Download page named by the update dialog")
set(TDL_SIGNUP_TOKEN "Tq7Lm2Xv9Rb4Nc8Kp3Wz6Hd1Fs5Gy0" CACHE STRING "Access token of the sign-up request (30 letters and digits)")
set(TDL_COMPANY_NAME "com.tamsel" CACHE STRING "CompanyName of the version block; names the preference folder")
set(TDL_PRODUCT_NAME "tdl_updated" CACHE STRING "ProductName of the version block")
set(TDL_PRODUCT_VERSION "3.1.40+101" CACHE STRING "ProductVersion of the version block: version + build number")
set(TDL_LEGAL_COPYRIGHT "Copyright (C) Tamsel" CACHE STRING "Legal notice of the version block")
set(TDL_GRADIENT_IMAGE_URL "https://library.tamsel.example/assets/gradient.png" CACHE STRING "Image of the gradient container")
# Overall time limit of one backend request, and the slowest transfer rate still waited for: an
# answer that announces its length gets that length at this rate on top of the limit, up to the
# hard cap, which no announced length moves.
set(TDL_REQUEST_DEADLINE_SECONDS "120" CACHE STRING "Overall time limit of one backend request, in seconds")
set(TDL_REQUEST_MIN_BYTES_PER_SECOND "16384" CACHE STRING "Slowest rate an announced answer is given time for, in bytes per second")
set(TDL_REQUEST_DEADLINE_CAP_SECONDS "1800" CACHE STRING "Hard cap on the overall time limit of one backend request, in seconds")
# Options of the analytics events layer.
set(TDL_ANALYTICS_API_KEY "AIzaTdlDesktopAnalyticsKey-0123456789_a" CACHE STRING "Analytics web API key (39 characters)")
set(TDL_ANALYTICS_APP_ID "1:000000000000:web:tdl0000000000000" CACHE STRING "Analytics app id")
set(TDL_ANALYTICS_SENDER_ID "000000000000" CACHE STRING "Analytics messaging sender id")
set(TDL_ANALYTICS_PROJECT_ID "tamsel-digital-library" CACHE STRING "Analytics project id")
set(TDL_ANALYTICS_AUTH_DOMAIN "tamsel-digital-library.firebaseapp.com" CACHE STRING "Analytics auth domain")
set(TDL_ANALYTICS_STORAGE_BUCKET "tamsel-digital-library.appspot.com" CACHE STRING "Analytics storage bucket")
set(TDL_ANALYTICS_MEASUREMENT_ID "G-TDL0000000" CACHE STRING "Analytics measurement id")
set(TDL_ANALYTICS_PROPERTY_ID "000000000" CACHE STRING "Analytics reporting property")
set(TDL_OAUTH_CLIENT_ID "tdl-desktop-client" CACHE STRING "OAuth client id of the statistics sign-in")
# The statistics view: the reporting interface of the web analytics service and its OAuth sign-in
# (authorisation code with PKCE, a loopback redirect, no client secret).
set(TDL_ANALYTICS_DATA_API_URL "https://analyticsdata.googleapis.com" CACHE STRING "Base address of the analytics reporting interface")
set(TDL_OAUTH_AUTHORIZATION_URL "https://accounts.google.com/o/oauth2/auth" CACHE STRING "OAuth authorisation page of the statistics sign-in")
set(TDL_OAUTH_TOKEN_URL "https://oauth2.googleapis.com/token" CACHE STRING "OAuth token endpoint of the statistics sign-in")
set(TDL_OAUTH_SCOPE "https://www.googleapis.com/auth/analytics.readonly" CACHE STRING "OAuth scope of the statistics sign-in (read-only reports)")
set(TDL_OAUTH_REDIRECT_PORT "0" CACHE STRING "Loopback port of the sign-in redirect on 127.0.0.1 (0: any free port)")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
