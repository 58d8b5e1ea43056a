<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>Authorization</name>
    <message>
        <source>Could not reach the game service.</source>
        <translation>No se pudo contactar con el servicio del juego.</translation>
    </message>
    <message>
        <source>The authorization was cancelled.</source>
        <translation>La autorización se canceló.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the authorization.</source>
        <translation>El servicio del juego no dio una respuesta válida a la autorización.</translation>
    </message>
    <message>
        <source>The game service refused the application&apos;s authorization request: check the consumer key and secret, and the computer&apos;s clock.</source>
        <translation>El servicio del juego rechazó la petición de autorización de la aplicación: comprueba la consumer key y el secret, y el reloj del ordenador.</translation>
    </message>
    <message>
        <source>The game service refused the code.</source>
        <translation>El servicio del juego rechazó el código.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Sesión iniciada, pero no se pudieron leer los datos de tu equipo.</translation>
    </message>
    <message>
        <source>withdraw Brantolo&apos;s access on the game&apos;s site to end it there.</source>
        <translation>retira el acceso de Brantolo en la web del juego para terminarla allí.</translation>
    </message>
    <message>
        <source>No authorization was stored; there was nothing to forget.</source>
        <translation>No había ninguna autorización guardada; no había nada que olvidar.</translation>
    </message>
    <message>
        <source>The authorization was forgotten.</source>
        <translation>La autorización se olvidó.</translation>
    </message>
    <message>
        <source>The authorization was deleted here; the game service could not be reached to end it there.</source>
        <translation>La autorización se borró aquí; no se pudo contactar con el servicio del juego para terminarla allí.</translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service refused to end it: </source>
        <translation>La autorización se borró aquí, pero el servicio del juego se negó a terminarla: </translation>
    </message>
    <message>
        <source>The authorization was deleted here, but the game service gave no usable answer to ending it: </source>
        <translation>La autorización se borró aquí, pero el servicio del juego no dio una respuesta válida al terminarla: </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it; it was deleted here.</source>
        <translation>No se pudo leer la autorización guardada, así que no se pidió al servicio del juego que la terminara; se borró aquí.</translation>
    </message>
    <message>
        <source>The game service ended the authorization. </source>
        <translation>El servicio del juego terminó la autorización. </translation>
    </message>
    <message>
        <source>The game service could not be reached to end the authorization. </source>
        <translation>No se pudo contactar con el servicio del juego para terminar la autorización. </translation>
    </message>
    <message>
        <source>The game service refused to end the authorization. </source>
        <translation>El servicio del juego se negó a terminar la autorización. </translation>
    </message>
    <message>
        <source>The game service gave no usable answer to ending the authorization. </source>
        <translation>El servicio del juego no dio una respuesta válida al terminar la autorización. </translation>
    </message>
    <message>
        <source>The stored authorization could not be read, so the game service was not told to end it. </source>
        <translation>No se pudo leer la autorización guardada, así que no se pidió al servicio del juego que la terminara. </translation>
    </message>
    <message>
        <source>Logged in. Your team plays in no division at the moment, so no division id was filled in.</source>
        <translation>Sesión iniciada. Tu equipo no juega ahora en ninguna división, así que no se rellenó ningún ID de división.</translation>
    </message>
    <message>
        <source>The game&apos;s service is down for maintenance. Try again later.</source>
        <translation>El servicio del juego está en mantenimiento. Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>The game service refused to check the authorization: %1.</source>
        <translation>El servicio del juego se negó a comprobar la autorización: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering. Try again later.</source>
        <translation>El servicio del juego no responde. Inténtalo más tarde.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message numerus="yes">
        <source>%1 out of %n player(s) were filtered.</source>
        <translation>
            <numerusform>Jugadores filtrados: %1 de %n.</numerusform>
            <numerusform>Jugadores filtrados: %1 de %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GridFile</name>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Saving %1 was cancelled</source>
        <translation>Se canceló el guardado de %1</translation>
    </message>
    <message>
        <source>%1 was not written: a workbook sheet holds %2 rows, the grid has %3; save it as CSV</source>
        <translation>%1 no se escribió: una hoja de cálculo admite %2 filas y la tabla tiene %3; guárdala como CSV</translation>
    </message>
    <message>
        <source>the workbook could not be started</source>
        <translation>no se pudo crear el libro</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>quedan unos %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>quedan unos %1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>quedan unas %1 h</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>quedan unas %1 h %2 min</translation>
    </message>
    <message>
        <source>The service asked to wait %1; trying again at %2</source>
        <translation>El servicio pidió esperar %1; nuevo intento a las %2</translation>
    </message>
    <message>
        <source>Not answering: attempt %1 of %2 in %3</source>
        <translation>Sin respuesta: intento %1 de %2 en %3</translation>
    </message>
    <message>
        <source>Team %1 of %2</source>
        <translation>Equipo %1 de %2</translation>
    </message>
    <message>
        <source>Division %1 of %2</source>
        <translation>División %1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 answer(s) waiting to be tried again</source>
        <translation>
            <numerusform>%1 respuesta esperando un nuevo intento</numerusform>
            <numerusform>%1 respuestas esperando un nuevo intento</numerusform>
        </translation>
    </message>
</context>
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
        <source>the game asks for a supporter&apos;s account</source>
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
        <source>the game&apos;s service is down for maintenance</source>
        <translation>el servicio del juego está en mantenimiento</translation>
    </message>
    <message>
        <source>the game&apos;s service failed on its side</source>
        <translation>el servicio del juego falló por su parte</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation>
            <numerusform>%n división sin importar</numerusform>
            <numerusform>%n divisiones sin importar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation>
            <numerusform>%n equipo sin importar</numerusform>
            <numerusform>%n equipos sin importar</numerusform>
        </translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo&apos;s authorization</source>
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
        <source>The game&apos;s service is down for maintenance</source>
        <translation>El servicio del juego está en mantenimiento</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering</source>
        <translation>El servicio del juego no responde</translation>
    </message>
    <message>
        <source>The game&apos;s service is not answering (it asks to wait %1)</source>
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
        <source>the game refused the request (&quot;%1&quot;), error %2</source>
        <translation>el juego rechazó la petición («%1»), error %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>el juego rechazó la petición, error %1</translation>
    </message>
    <message>
        <source>the game refused the request (&quot;%1&quot;)</source>
        <translation>el juego rechazó la petición («%1»)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>el juego rechazó la petición</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation>
            <numerusform>Añadido %n equipo</numerusform>
            <numerusform>Añadidos %n equipos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation>
            <numerusform>%n equipo ya estaba en la lista</numerusform>
            <numerusform>%n equipos ya estaban en la lista</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation>
            <numerusform>%n equipo no se pudo importar</numerusform>
            <numerusform>%n equipos no se pudieron importar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation>
            <numerusform>%n división no se pudo descargar</numerusform>
            <numerusform>%n divisiones no se pudieron descargar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation>
            <numerusform>%n división no existe</numerusform>
            <numerusform>%n divisiones no existen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation>
            <numerusform>%n equipo no existe</numerusform>
            <numerusform>%n equipos no existen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation>
            <numerusform>%n división</numerusform>
            <numerusform>%n divisiones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation>
            <numerusform>%n equipo</numerusform>
            <numerusform>%n equipos</numerusform>
        </translation>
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
        <translation>
            <numerusform>%n petición no se reintentó: el servicio pidió esperar más de un minuto</numerusform>
            <numerusform>%n peticiones no se reintentaron: el servicio pidió esperar más de un minuto</numerusform>
        </translation>
    </message>
    <message>
        <source>the team is not owned by the connected user</source>
        <translation>el equipo no pertenece al usuario conectado</translation>
    </message>
</context>
<context>
    <name>ImportTally</name>
    <message numerus="yes">
        <source>Stopped: %1 of %2 team(s) imported; %3 left.</source>
        <translation>
            <numerusform>Detenido: importados %1 de %2 equipo; quedan %3.</numerusform>
            <numerusform>Detenido: importados %1 de %2 equipos; quedan %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %1 of %2 division(s) imported; %3 left.</source>
        <translation>
            <numerusform>Detenido: importadas %1 de %2 división; quedan %3.</numerusform>
            <numerusform>Detenido: importadas %1 de %2 divisiones; quedan %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LeagueLevels</name>
    <message>
        <source>%1 has only level 1</source>
        <translation>%1 solo tiene el nivel 1</translation>
    </message>
    <message>
        <source>%1 has levels 1 to %2</source>
        <translation>%1 tiene los niveles 1 a %2</translation>
    </message>
    <message>
        <source>The level could not be read: %1; type one level, or two joined by &quot;-&quot;.</source>
        <translation>No se pudo leer el nivel: %1; escribe un nivel, o dos unidos por «-».</translation>
    </message>
    <message>
        <source>The levels %1-%2 run backwards: %3; type the smaller number first.</source>
        <translation>Los niveles %1-%2 van al revés: %3; escribe primero el número menor.</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>El nivel %1</translation>
    </message>
    <message>
        <source>Levels %1-%2</source>
        <translation>Los niveles %1-%2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 no se puede importar: %2.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source> (error %1)</source>
        <translation> (error %1)</translation>
    </message>
</context>
<context>
    <name>LeagueWorld</name>
    <message>
        <source>This game service does not list its countries and levels.</source>
        <translation>Este servicio del juego no da la lista de sus países y niveles.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be downloaded.</source>
        <translation>No se pudo descargar la lista de países del juego.</translation>
    </message>
    <message>
        <source>The game refused its list of countries: %1.</source>
        <translation>El juego rechazó dar su lista de países: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s list of countries could not be read.</source>
        <translation>No se pudo leer la lista de países del juego.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be downloaded.</source>
        <translation>No se pudieron descargar los niveles de %1.</translation>
    </message>
    <message>
        <source>The game refused the levels of %1: %2.</source>
        <translation>El juego rechazó dar los niveles de %1: %2.</translation>
    </message>
    <message>
        <source>The levels of %1 could not be read.</source>
        <translation>No se pudieron leer los niveles de %1.</translation>
    </message>
    <message>
        <source>The game lists %1 levels of %2, though its list of countries counts %3; the %1 listed are used.</source>
        <translation>El juego lista %1 niveles de %2, aunque su lista de países cuenta %3; se usan los %1 listados.</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Login refused by the service.</source>
        <translation>El servicio rechazó el inicio de sesión.</translation>
    </message>
    <message>
        <source>The game service gave no usable answer to the login.</source>
        <translation>El servicio del juego no dio una respuesta válida al inicio de sesión.</translation>
    </message>
    <message>
        <source>Could not reach the game service.</source>
        <translation>No se pudo contactar con el servicio del juego.</translation>
    </message>
    <message>
        <source>Logged in, but your team&apos;s details could not be read.</source>
        <translation>Sesión iniciada, pero no se pudieron leer los datos de tu equipo.</translation>
    </message>
</context>
<context>
    <name>ServiceSettings</name>
    <message>
        <source>Setting %1 is missing in %2: the application&apos;s key and secret are needed.</source>
        <translation>Falta el ajuste %1 en %2: se necesitan la clave y el secreto de la aplicación.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 is not an http(s) address.</source>
        <translation>El ajuste %1 en %2 no es una dirección http(s).</translation>
    </message>
    <message>
        <source>No settings file found at %1.</source>
        <translation>No se encontró ningún archivo de ajustes en %1.</translation>
    </message>
    <message>
        <source>Setting %1 in %2 must be a whole number from %3 to %4; %5 is used.</source>
        <translation>El ajuste %1 en %2 debe ser un número entero de %3 a %4; se usa %5.</translation>
    </message>
    <message>
        <source>Settings file %1 not found.</source>
        <translation>No se encontró el archivo de ajustes %1.</translation>
    </message>
    <message>
        <source>Settings file %1 could not be read.</source>
        <translation>No se pudo leer el archivo de ajustes %1.</translation>
    </message>
    <message>
        <source>Setting protocol in %1 is neither password nor oauth.</source>
        <translation>El ajuste protocol en %1 no es ni password ni oauth.</translation>
    </message>
    <message>
        <source>Setting %1 is missing in %2.</source>
        <translation>Falta el ajuste %1 en %2.</translation>
    </message>
    <message>
        <source>Setting base_address in %1 is not an http(s)://host[:port] address.</source>
        <translation>El ajuste base_address en %1 no es una dirección de la forma http(s)://host[:port].</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
</context>
<context>
    <name>TeamList</name>
    <message>
        <source>The team list %1 could not be read.</source>
        <translation>No se pudo leer la lista de equipos %1.</translation>
    </message>
    <message>
        <source>No team list found at %1.</source>
        <translation>No se encontró ninguna lista de equipos en %1.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
</context>
<context>
    <name>TokenStore</name>
    <message>
        <source>Forget the authorization and log in again.</source>
        <translation>Olvida la autorización y vuelve a entrar.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring is locked or refused access, so %1. Unlock the keyring and try again.</source>
        <translation>El llavero del escritorio está bloqueado o negó el acceso, así que %1. Desbloquea el llavero y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring did not answer, so %1. Check that its secret service works and try again.</source>
        <translation>El llavero del escritorio no respondió, así que %1. Comprueba que su secret service funciona y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>The stored authorization is a link, not a regular file, so it was not used. </source>
        <translation>La autorización guardada es un enlace, no un archivo normal, así que no se usó. </translation>
    </message>
    <message>
        <source>The stored authorization file could not be opened (%1), so it was not used. </source>
        <translation>No se pudo abrir el archivo de la autorización guardada (%1), así que no se usó. </translation>
    </message>
    <message>
        <source>The stored authorization is not a regular file, so it was not used. </source>
        <translation>La autorización guardada no es un archivo normal, así que no se usó. </translation>
    </message>
    <message>
        <source>The stored authorization file belongs to another user, so it was not used. </source>
        <translation>El archivo de la autorización guardada pertenece a otro usuario, así que no se usó. </translation>
    </message>
    <message>
        <source>The stored authorization file can be read by other users, so it was not used. </source>
        <translation>Otros usuarios pueden leer el archivo de la autorización guardada, así que no se usó. </translation>
    </message>
    <message>
        <source>the stored authorization could not be read</source>
        <translation>no se pudo leer la autorización guardada</translation>
    </message>
    <message>
        <source>the authorization could not be stored; the next login authorizes anew</source>
        <translation>no se pudo guardar la autorización; el próximo inicio de sesión autoriza de nuevo</translation>
    </message>
    <message>
        <source>The authorization could not be stored; the next login authorizes anew.</source>
        <translation>No se pudo guardar la autorización; el próximo inicio de sesión autoriza de nuevo.</translation>
    </message>
    <message>
        <source>the authorization kept there was not deleted</source>
        <translation>no se borró la autorización guardada allí</translation>
    </message>
    <message>
        <source>The stored authorization file could not be deleted (%1): delete %2 yourself.</source>
        <translation>No se pudo borrar el archivo de la autorización guardada (%1): borra tú %2.</translation>
    </message>
</context>
<context>
    <name>WindowState</name>
    <message>
        <source>%1 is not a text</source>
        <translation>%1 no es un texto</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 no es un número entero</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not offered</source>
        <translation>%1 «%2» no está disponible</translation>
    </message>
    <message>
        <source>the shown columns and their widths do not pair up</source>
        <translation>las columnas mostradas y sus anchos no cuadran</translation>
    </message>
    <message>
        <source>column %1 does not exist</source>
        <translation>la columna %1 no existe</translation>
    </message>
    <message>
        <source>the shown columns are not in column order</source>
        <translation>las columnas mostradas no están en su orden</translation>
    </message>
    <message>
        <source>column %1 has the width %2</source>
        <translation>la columna %1 tiene el ancho %2</translation>
    </message>
    <message>
        <source>The layout kept in %1 was not used (%2); the window starts as it always does.</source>
        <translation>No se usó la disposición guardada en %1 (%2); la ventana se abre como siempre.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
    <message>
        <source>it is not of format version %1</source>
        <translation>no tiene la versión de formato %1</translation>
    </message>
    <message>
        <source>the sort order is unknown</source>
        <translation>el orden es desconocido</translation>
    </message>
    <message>
        <source>sorted is neither true nor false</source>
        <translation>sorted no es ni true ni false</translation>
    </message>
    <message>
        <source>a second column is chosen outside Group mode</source>
        <translation>hay una segunda columna elegida fuera del modo Agrupar</translation>
    </message>
    <message>
        <source>country %1 is not a league id</source>
        <translation>country %1 no es el ID de un país</translation>
    </message>
    <message>
        <source>the window&apos;s place is off any screen</source>
        <translation>la posición de la ventana queda fuera de toda pantalla</translation>
    </message>
    <message>
        <source>The layout could not be kept in %1: %2</source>
        <translation>No se pudo guardar la disposición en %1: %2</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>no se puede crear su carpeta</translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation>no se pudo escribir</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>está vacío</translation>
    </message>
</context>
<context>
    <name>brantolo::app::AuthorizationDialog</name>
    <message>
        <source>Authorize Brantolo</source>
        <translation>Autorizar Brantolo</translation>
    </message>
    <message>
        <source>Asking the game service for an authorization page...</source>
        <translation>Pidiendo al servicio del juego una página de autorización...</translation>
    </message>
    <message>
        <source>Authorization page address</source>
        <translation>Dirección de la página de autorización</translation>
    </message>
    <message>
        <source>&amp;Copy address</source>
        <translation>&amp;Copiar dirección</translation>
    </message>
    <message>
        <source>C&amp;ode:</source>
        <translation>Có&amp;digo:</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Checking the code with the game service...</source>
        <translation>Comprobando el código con el servicio del juego...</translation>
    </message>
    <message>
        <source>Brantolo has opened the game&apos;s authorization page in your browser. Log in there if asked, allow Brantolo to read your data, and type the code the page shows below.

If no browser opened, open this address yourself:</source>
        <translation>Brantolo ha abierto la página de autorización del juego en tu navegador. Inicia sesión allí si te lo pide, permite que Brantolo lea tus datos y escribe abajo el código que muestra la página.

Si no se abrió ningún navegador, abre tú esta dirección:</translation>
    </message>
</context>
<context>
    <name>brantolo::app::frmMain</name>
    <message>
        <source>Players</source>
        <translation>Jugadores</translation>
    </message>
    <message>
        <source>Add division</source>
        <translation>Añadir división</translation>
    </message>
    <message>
        <source>Add level</source>
        <translation>Añadir nivel</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Equipos</translation>
    </message>
    <message>
        <source>Teams (%1)</source>
        <translation>Equipos (%1)</translation>
    </message>
    <message>
        <source>Players (%1)</source>
        <translation>Jugadores (%1)</translation>
    </message>
    <message>
        <source>Login/logout</source>
        <translation>Entrar/salir</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Read-only password:</source>
        <translation>Contraseña de lectura:</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Entrar</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrar</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Col.:</translation>
    </message>
    <message>
        <source>Exp:</source>
        <translation>Op.:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>&amp;Filter/Group</source>
        <translation>&amp;Filtrar/Agrupar</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>División</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>&amp;Add division</source>
        <translation>&amp;Añadir división</translation>
    </message>
    <message>
        <source>&amp;Add teamlist</source>
        <translation>Añadir &amp;lista</translation>
    </message>
    <message>
        <source>&amp;Hide Group</source>
        <translation>&amp;Ocultar grupo</translation>
    </message>
    <message>
        <source>&amp;Delete all</source>
        <translation>&amp;Borrar todo</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipboard</source>
        <translation>&amp;&gt;&gt; Portapapeles</translation>
    </message>
    <message>
        <source>&amp;&gt;&gt; Clipgroup</source>
        <translation>&amp;&gt;&gt; Grupo</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Read-only password</source>
        <translation>Contraseña de lectura</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Modo de estadísticas</translation>
    </message>
    <message>
        <source>Cols</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Second column</source>
        <translation>Segunda columna</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Expresión</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Type to add</source>
        <translation>Qué añadir</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>A grid can be saved once the import has ended.</source>
        <translation>Una tabla se puede guardar cuando termine la importación.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Quieres reemplazarlo?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Guardando %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) saved in %1.</source>
        <translation>
            <numerusform>%n fila guardada en %1.</numerusform>
            <numerusform>%n filas guardadas en %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. An earlier file of that name is unchanged.</source>
        <translation>%1. Un archivo anterior con ese nombre sigue sin cambios.</translation>
    </message>
    <message>
        <source>The division id could not be read: type one id, or two ids joined by &quot;-&quot;.</source>
        <translation>No se pudo leer el ID de la división: escribe un ID, o dos unidos por «-».</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Choose the country whose levels to import.</source>
        <translation>Elige el país cuyos niveles quieres importar.</translation>
    </message>
    <message>
        <source>&amp;Forget authorization</source>
        <translation>&amp;Olvidar autorización</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Portapapeles</translation>
    </message>
    <message>
        <source>The data in the grid has been
copied to the clipboard.</source>
        <translation>Los datos de la tabla se han
copiado al portapapeles.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>The last scan is back: %1 of %2</source>
        <translation>El último escaneo ha vuelto: %1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 player(s)</source>
        <translation>
            <numerusform>%1 jugador</numerusform>
            <numerusform>%1 jugadores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s)</source>
        <translation>
            <numerusform>%1 equipo</numerusform>
            <numerusform>%1 equipos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s) left</source>
        <translation>
            <numerusform>queda %1 equipo</numerusform>
            <numerusform>quedan %1 equipos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 division(s) left</source>
        <translation>
            <numerusform>queda %1 división</numerusform>
            <numerusform>quedan %1 divisiones</numerusform>
        </translation>
    </message>
    <message>
        <source>C&amp;ountry:</source>
        <translation>&amp;País:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Nivel:</translation>
    </message>
</context>
<context>
    <name>brantolo::store</name>
    <message>
        <source>The kept scan could not be opened (%1)</source>
        <translation>No se pudo abrir el escaneo guardado (%1)</translation>
    </message>
    <message>
        <source>The kept scan was damaged</source>
        <translation>El escaneo guardado estaba dañado</translation>
    </message>
    <message>
        <source>The kept scan was written by another version of Brantolo</source>
        <translation>El escaneo guardado lo escribió otra versión de Brantolo</translation>
    </message>
    <message>
        <source>The file of the kept scan is not Brantolo&apos;s</source>
        <translation>El archivo del escaneo guardado no es de Brantolo</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanFile</name>
    <message>
        <source>The scan is not kept: its folder cannot be made.</source>
        <translation>El escaneo no se guarda: no se puede crear su carpeta.</translation>
    </message>
    <message>
        <source>The scan is not kept: its folder cannot be written.</source>
        <translation>El escaneo no se guarda: no se puede escribir en su carpeta.</translation>
    </message>
    <message>
        <source>Another Brantolo is running and keeps the scan; this one does not keep it.</source>
        <translation>Hay otro Brantolo en marcha que guarda el escaneo; este no lo guarda.</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>no es un archivo</translation>
    </message>
    <message>
        <source>The scan is not kept: its file cannot be written.</source>
        <translation>El escaneo no se guarda: no se puede escribir su archivo.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>no se puede escribir el archivo</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>el archivo está dañado</translation>
    </message>
    <message>
        <source>the disk refused a write</source>
        <translation>el disco rechazó una escritura</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>no se puede leer el archivo</translation>
    </message>
    <message>
        <source>%1, and it cannot be set aside; the scan is not kept.</source>
        <translation>%1, y no se puede apartar; el escaneo no se guarda.</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2, and a new one cannot be made: %3</source>
        <translation>%1; se apartó como %2 y no se puede crear uno nuevo: %3</translation>
    </message>
    <message>
        <source>%1; it was set aside as %2 and a new one begun.</source>
        <translation>%1; se apartó como %2 y se empezó uno nuevo.</translation>
    </message>
</context>
<context>
    <name>brantolo::store::ScanKeeper</name>
    <message>
        <source>The scan can no longer be kept (%1); it goes on here, and Save as… still works.</source>
        <translation>El escaneo ya no se puede guardar (%1); sigue aquí, y Guardar como… sigue funcionando.</translation>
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
