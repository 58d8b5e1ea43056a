<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>ImportSummary</name>
    <message>
        <source>the game does not accept the login</source>
        <translation>le jeu n'accepte pas la connexion</translation>
    </message>
    <message>
        <source>the game does not accept the authorization</source>
        <translation>le jeu n'accepte pas l'autorisation</translation>
    </message>
    <message>
        <source>the game asks for a supporter's account</source>
        <translation>le jeu exige un compte Supporter</translation>
    </message>
    <message>
        <source>the game does not let this user see these data</source>
        <translation>le jeu ne permet pas à cet utilisateur de voir ces données</translation>
    </message>
    <message>
        <source>this version of Brantolo asks for a file the service no longer offers</source>
        <translation>cette version de Brantolo demande un fichier que le service ne propose plus</translation>
    </message>
    <message>
        <source>the game knows no such team</source>
        <translation>le jeu ne connaît pas cette équipe</translation>
    </message>
    <message>
        <source>the game knows no such league</source>
        <translation>le jeu ne connaît pas ce pays</translation>
    </message>
    <message>
        <source>the game knows no such division</source>
        <translation>le jeu ne connaît pas cette division</translation>
    </message>
    <message>
        <source>the game does not accept a value this version of Brantolo sends</source>
        <translation>le jeu n'accepte pas une valeur envoyée par cette version de Brantolo</translation>
    </message>
    <message>
        <source>the game's service is down for maintenance</source>
        <translation>le service du jeu est en maintenance</translation>
    </message>
    <message>
        <source>the game's service failed on its side</source>
        <translation>le service du jeu a rencontré une erreur de son côté</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n heure</numerusform><numerusform>%n heures</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n minute</numerusform><numerusform>%n minutes</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation><numerusform>%n seconde</numerusform><numerusform>%n secondes</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation><numerusform>%n division non importée</numerusform><numerusform>%n divisions non importées</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation><numerusform>%n équipe non importée</numerusform><numerusform>%n équipes non importées</numerusform></translation>
    </message>
    <message>
        <source>The game no longer accepts Brantolo's authorization</source>
        <translation>Le jeu n'accepte plus l'autorisation de Brantolo</translation>
    </message>
    <message>
        <source>The game no longer accepts the login</source>
        <translation>Le jeu n'accepte plus la connexion</translation>
    </message>
    <message>
        <source>Log out, then press Login to authorize Brantolo anew.</source>
        <translation>Déconnectez-vous, puis cliquez sur Connexion pour autoriser à nouveau Brantolo.</translation>
    </message>
    <message>
        <source>Log out and log in again.</source>
        <translation>Déconnectez-vous et reconnectez-vous.</translation>
    </message>
    <message>
        <source>The game's service is down for maintenance</source>
        <translation>Le service du jeu est en maintenance</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The game's service is not answering</source>
        <translation>Le service du jeu ne répond pas</translation>
    </message>
    <message>
        <source>The game's service is not answering (it asks to wait %1)</source>
        <translation>Le service du jeu ne répond pas (il demande d'attendre %1)</translation>
    </message>
    <message>
        <source>%1: the import stopped. %2</source>
        <translation>%1 : l'import s'est arrêté. %2</translation>
    </message>
    <message>
        <source>%1: the import stopped, %2. %3</source>
        <translation>%1 : l'import s'est arrêté, %2. %3</translation>
    </message>
    <message>
        <source>the game refused the request ("%1"), error %2</source>
        <translation>le jeu a refusé la requête (« %1 »), erreur %2</translation>
    </message>
    <message>
        <source>the game refused the request, error %1</source>
        <translation>le jeu a refusé la requête, erreur %1</translation>
    </message>
    <message>
        <source>the game refused the request ("%1")</source>
        <translation>le jeu a refusé la requête (« %1 »)</translation>
    </message>
    <message>
        <source>the game refused the request</source>
        <translation>le jeu a refusé la requête</translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation><numerusform>%n équipe ajoutée</numerusform><numerusform>%n équipes ajoutées</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation><numerusform>%n équipe était déjà dans la liste</numerusform><numerusform>%n équipes étaient déjà dans la liste</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation><numerusform>%n équipe n'a pas pu être importée</numerusform><numerusform>%n équipes n'ont pas pu être importées</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation><numerusform>%n division n'a pas pu être téléchargée</numerusform><numerusform>%n divisions n'ont pas pu être téléchargées</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation><numerusform>%n division n'existe pas</numerusform><numerusform>%n divisions n'existent pas</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation><numerusform>%n équipe n'existe pas</numerusform><numerusform>%n équipes n'existent pas</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation><numerusform>%n division</numerusform><numerusform>%n divisions</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation><numerusform>%n équipe</numerusform><numerusform>%n équipes</numerusform></translation>
    </message>
    <message>
        <source>%1 and %2 refused: %3</source>
        <translation>Refus pour %1 et %2 : %3</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>Refus pour %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation><numerusform>%n requête non relancée : le service demandait d'attendre plus d'une minute</numerusform><numerusform>%n requêtes non relancées : le service demandait d'attendre plus d'une minute</numerusform></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Pulls whole divisions of the football-management game into one player grid.</source>
        <translation>Télécharge des divisions entières du jeu de gestion de football dans un seul tableau de joueurs.</translation>
    </message>
    <message>
        <source>Start up, show the window and quit at once (checks that an installation runs).</source>
        <translation>Démarre, affiche la fenêtre et quitte aussitôt (vérifie qu'une installation fonctionne).</translation>
    </message>
</context>
</TS>
