#pragma once

/// The ids of the sounds an object makes when it is touched, as the item data names them. SoundMaster registers
/// them and inherits these, so they read as SoundMaster::ONOMATOPE_KIN too.
struct OnomatopeSounds {
    static constexpr const char* ONOMATOPE_BUNI = "ono1";
    static constexpr const char* ONOMATOPE_KASA = "ono2";
    static constexpr const char* ONOMATOPE_KATSU = "ono3";
    static constexpr const char* ONOMATOPE_GASA = "ono4";
    static constexpr const char* ONOMATOPE_KIN = "ono5";
    static constexpr const char* ONOMATOPE_GUNYO = "ono6";
    static constexpr const char* ONOMATOPE_GOTO = "ono7";
    static constexpr const char* ONOMATOPE_SUN = "ono8";
    static constexpr const char* ONOMATOPE_KON = "ono10";
    static constexpr const char* ONOMATOPE_KAN = "ono11";
    static constexpr const char* ONOMATOPE_POSU = "ono12";
    static constexpr const char* ONOMATOPE_PARI = "ono13";
    static constexpr const char* ONOMATOPE_GORO = "ono14";
    static constexpr const char* ONOMATOPE_GAN = "ono15";
    static constexpr const char* ONOMATOPE_KIRA = "ono16";
    static constexpr const char* ONOMATOPE_GON = "ono17";
};
