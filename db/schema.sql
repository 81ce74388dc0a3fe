/* The booklet database: client records, installment rows and the two procedures that write and
   remove installment rows. Run by isql-fb right after CREATE DATABASE ... DEFAULT CHARACTER SET
   WIN1252. */

CREATE TABLE CLIENTES (
  ID          INTEGER NOT NULL PRIMARY KEY,
  NOME        VARCHAR(60),
  CPF_CNPJ    VARCHAR(20),
  ENDERECO    VARCHAR(50),
  NUMERO      VARCHAR(5),
  CIDADE      VARCHAR(30),
  UF          VARCHAR(2),
  COMPLEMENTO VARCHAR(20),
  CEP         VARCHAR(10)
);

/* The client list is read in name order, clients of the same name by code, from its start or
   from any one client on, and backwards from there: with these two indexes the server hands out
   the first rows at once instead of sorting the table before the first. */
CREATE INDEX CLIENTES_NOME_ID ON CLIENTES (NOME, ID);
CREATE DESCENDING INDEX CLIENTES_NOME_ID_DESC ON CLIENTES (NOME, ID);

/* No key: the program finds an installment row by all of its values. */
CREATE TABLE PARCELAS (
  IDCLIENTE   INTEGER NOT NULL,
  VALOR       NUMERIC(18,2),
  "DATA"      DATE,
  NPARCELAS   INTEGER,
  DESCRICAO   VARCHAR(60),
  DATA_PAGTO  DATE,
  VALOR_PAGTO NUMERIC(18,2)
);

CREATE INDEX PARCELAS_IDCLIENTE ON PARCELAS (IDCLIENTE);

SET TERM ^ ;

/* A description longer than the column is refused by the server's own string-truncation error,
   never shortened: the installment row keeps exactly what the program composed. */
CREATE PROCEDURE PARCELAS_I (
  IDCLIENTE INTEGER,
  VALOR     NUMERIC(15,2),
  "DATA"    DATE,
  NPARCELAS INTEGER,
  DESCRICAO VARCHAR(80))
AS
BEGIN
  INSERT INTO PARCELAS (IDCLIENTE, VALOR, "DATA", NPARCELAS, DESCRICAO)
    VALUES (:IDCLIENTE, :VALOR, :"DATA", :NPARCELAS, :DESCRICAO);
END^

CREATE PROCEDURE APAGA_QUELPO (X INTEGER)
AS
BEGIN
  DELETE FROM PARCELAS WHERE IDCLIENTE = :X;
END^

SET TERM ; ^

COMMIT;
