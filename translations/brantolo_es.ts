<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>el juego no acepta el inicio de sesión</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>el juego no acepta la autorización</translation>
    </message>
    <message>
        <source>the game asks for a supporter's account</source>
        <translation>el juego exige una cuenta de Supporter</translation>
    </message>
    <message>
        <source>the game does not let this user see these data</source>
        <translation>el juego no permite a este usuario ver estos datos</translation>
    </message>
    <message>
        <source>this version of Brantolo asks for a file the service no longer offers</source>
        <translation>esta versión de Brantolo pide un archivo que el servicio ya no ofrece</translation>
    </message>
    <message>
        <source>the game knows no such team</source>
        <translation>el juego no conoce ese equipo</translation>
    </message>
    <message>
        <source>the game knows no such league</source>
        <translation>el juego no conoce ese país</translation>
    </message>
    <message>
        <source>the game knows no such division</source>
        <translation>el juego no conoce esa división</translation>
    </message>
    <message>
        <source>the game does not accept a value this version of Brantolo sends</source>
        <translation>el juego no acepta un valor que envía esta versión de Brantolo</translation>
    </message>
    <message>
        <source>the game's service is down for maintenance</source>
        <translation>el servicio del juego está en mantenimiento</translation>
    </message>
    <message>
        <source>the game's service failed on its side</source>
        <translation>el servicio del juego falló por su parte</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n hora</numerusform><numerusform>%n horas</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n minuto</numerusform><numerusform>%n minutos</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation><numerusform>%n segundo</numerusform><numerusform>%n segundos</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation><numerusform>%n división sin importar</numerusform><numerusform>%n divisiones sin importar</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation><numerusform>%n equipo sin importar</numerusform><numerusform>%n equipos sin importar</numerusform></translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo's authorization</source>
        <translation>El juego ya no acepta la autorización de Brantolo</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>El juego ya no acepta el inicio de sesión</translation>
    </message>
    <message>
        <source>Log out, then press Login to authorize Brantolo anew.</source>
        <translation>Cierra la sesión y pulsa Entrar para autorizar de nuevo a Brantolo.</translation>
    </message>
    <message>
        <source>Log out and log in again.</source>
        <translation>Cierra la sesión y vuelve a entrar.</translation>
    </message>
    <message>
        <source>The game's service is down for maintenance</source>
        <translation>El servicio del juego está en mantenimiento</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>The game's service is not answering</source>
        <translation>El servicio del juego no responde</translation>
    </message>
    <message>
        <source>The game's service is not answering (it asks to wait %1)</source>
        <translation>El servicio del juego no responde (pide esperar %1)</translation>
    </message>
    <message>
        <source>%1: the import stopped. %2</source>
        <translation>%1: la importación se detuvo. %2</translation>
    </message>
    <message>
        <source>%1: the import stopped, %2. %3</source>
        <translation>%1: la importación se detuvo, %2. %3</translation>
    </message>
    <message>
        <source>the game refused the request ("%1"), error %2</source>
        <translation>el juego rechazó la petición («%1»), error %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>el juego rechazó la petición, error %1</translation>
    </message>
    <message>
        <source>the game refused the request ("%1")</source>
        <translation>el juego rechazó la petición («%1»)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>el juego rechazó la petición</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation><numerusform>Añadido %n equipo</numerusform><numerusform>Añadidos %n equipos</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation><numerusform>%n equipo ya estaba en la lista</numerusform><numerusform>%n equipos ya estaban en la lista</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation><numerusform>%n equipo no se pudo importar</numerusform><numerusform>%n equipos no se pudieron importar</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation><numerusform>%n división no se pudo descargar</numerusform><numerusform>%n divisiones no se pudieron descargar</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation><numerusform>%n división no existe</numerusform><numerusform>%n divisiones no existen</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation><numerusform>%n equipo no existe</numerusform><numerusform>%n equipos no existen</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation><numerusform>%n división</numerusform><numerusform>%n divisiones</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation><numerusform>%n equipo</numerusform><numerusform>%n equipos</numerusform></translation>
    </message>
    <message>
        <source>%1 and %2 refused: %3</source>
        <translation>Rechazo para %1 y %2: %3</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>Rechazo para %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation><numerusform>%n petición no se reintentó: el servicio pidió esperar más de un minuto</numerusform><numerusform>%n peticiones no se reintentaron: el servicio pidió esperar más de un minuto</numerusform></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Descarga divisiones enteras del juego de gestión de fútbol en una sola tabla de jugadores.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Arranca, muestra la ventana y termina enseguida (comprueba que una instalación funciona).</translation>
    </message>
</context>
</TS>
