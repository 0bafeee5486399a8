' Programme
Const NUM_MENU_MAX = 3
Main:
	Gosub TRAJECTOIRE
	End
action_selectionnee:
	If i_menu = 1 Then
		GOSUB Homologation
	ElseIf i_menu = 3 Then
		GOSUB Match
		Demande_Affichage = CHGT_AFFICHAGE
	Endif
	Return
affichage_menu:
	If i_menu = 1 Then
		AFF_CHAR = "H"
	ElseIf i_menu = 3 Then
		AFF_CHAR = "M"
	Endif
	Return
  Trajectoire:
	Delay 1
	Return
